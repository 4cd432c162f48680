// The compact, version-specific form: the set-flag bytes, then the present
// values without tags or lengths. Only a reader of the same schema can read it.

#include <orvex/detail/Descriptors.h>
#include <orvex/detail/ElementBase.h>

#include "../runtime/ElementAccess.h"
#include "../runtime/FieldValues.h"
#include "ByteBuffer.h"

#include <QDataStream>

namespace orvex::detail {
namespace {

int flagBytes(const ClassInfo& info)
{
    return (info.fieldCount + 7) / 8;
}

// The presence rule, shared by writer and reader.
bool isPresent(const FieldInfo& field, bool set)
{
    switch (field.kind) {
    case FieldKind::Int:
    case FieldKind::UInt:
    case FieldKind::String:
    case FieldKind::Enum:
        return set || field.required;
    default:
        return set;
    }
}

void writeValue(QDataStream& stream, const FieldInfo& field, const void* value)
{
    switch (field.kind) {
    case FieldKind::Bool:
        stream << quint8(*static_cast<const bool*>(value) ? 1 : 0);
        break;
    case FieldKind::Int:
        stream << qint64(*static_cast<const int*>(value));
        break;
    case FieldKind::UInt:
        stream << qint64(*static_cast<const uint*>(value));
        break;
    case FieldKind::String:
        stream << *static_cast<const QString*>(value);
        break;
    case FieldKind::Enum:
        stream << *static_cast<const qint8*>(value);
        break;
    case FieldKind::StringList: {
        const auto& items = *static_cast<const QVector<QString>*>(value);
        stream << qint32(items.size());
        for (const QString& item : items)
            stream << item;
        break;
    }
    case FieldKind::Element:
        static_cast<const ElementBase*>(value)->GetVersionSpecificBinaryWithoutValidation(stream);
        break;
    case FieldKind::ElementList: {
        const int count = field.listOps->size(value);
        stream << qint32(count);
        for (int i = 0; i < count; ++i)
            field.listOps->constAt(value, i).GetVersionSpecificBinaryWithoutValidation(stream);
        break;
    }
    }
}

bool readOk(const QDataStream& stream)
{
    return stream.status() == QDataStream::Ok;
}

// A QString serialization read without trusting its byte count: when the
// device knows that the bytes are there the text is read in place, otherwise
// in pieces, so a count beyond the data ends the read, not the memory.
QString readString(QDataStream& stream)
{
    quint32 bytes = 0;
    stream >> bytes;
    if (!readOk(stream) || bytes == 0xFFFFFFFFu)
        return QString();
    if (bytes % 2 != 0) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return QString();
    }
    QString text;
    QIODevice* device = stream.device();
    if (device && !device->isSequential() && qint64(bytes) <= device->bytesAvailable()) {
        text.resize(int(bytes / 2));
        if (stream.readRawData(reinterpret_cast<char*>(text.data()), int(bytes)) != int(bytes)) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return QString();
        }
    } else {
        const QByteArray data = readAtMost(stream, bytes);
        if (quint32(data.size()) != bytes) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return QString();
        }
        text.resize(int(bytes / 2));
        memcpy(text.data(), data.constData(), bytes);
    }
    // UTF-16 code units in the stream's byte order.
    ushort* units = reinterpret_cast<ushort*>(text.data());
    if (stream.byteOrder() == QDataStream::BigEndian)
        qFromBigEndian<ushort>(units, text.size(), units);
    else
        qFromLittleEndian<ushort>(units, text.size(), units);
    return text;
}

qint32 readCount(QDataStream& stream)
{
    qint32 count = 0;
    stream >> count;
    if (readOk(stream) && count < 0) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return 0;
    }
    return readOk(stream) ? count : 0;
}

} // namespace

void ElementBase::GetVersionSpecificBinaryWithoutValidation(QDataStream& stream) const
{
    InitData();
    const ClassInfo& info = classInfo();
    RecordBase& rec = *m_record;
    char flags[8];
    qToLittleEndian(rec.flags, flags);
    stream.writeRawData(flags, flagBytes(info));
    if (info.choice) {
        stream << qint8(rec.choice);
        const int selected = rec.choice;
        if (selected < info.fieldCount) {
            const FieldInfo& branch = info.fields[selected];
            if (branch.kind == FieldKind::Enum || flagOf(&rec, selected))
                writeValue(stream, branch, branch.address(rec));
        }
        return;
    }
    for (int i = 0; i < info.fieldCount; ++i) {
        const FieldInfo& field = info.fields[i];
        if (isPresent(field, flagOf(&rec, i)))
            writeValue(stream, field, field.address(rec));
    }
}

void ElementBase::SetVersionSpecificBinaryWithoutValidation(QDataStream& stream)
{
    const bool fresh = !IsInitialized();
    InitData();
    const ClassInfo& info = classInfo();
    char flags[8] = {};
    if (stream.readRawData(flags, flagBytes(info)) != flagBytes(info)) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    RecordBase& rec = *m_record;
    const quint64 mask = info.fieldCount == 64 ? ~quint64(0) : (quint64(1) << info.fieldCount) - 1;
    rec.flags = qFromLittleEndian<quint64>(flags) & mask;
    // A field whose flag arrives clear holds its unset value (a record made
    // just now holds nothing else).
    for (int i = 0; i < info.fieldCount && !fresh; ++i) {
        if (!flagOf(&rec, i))
            writeUnsetValue(info.fields[i], rec);
    }
    const auto readInto = [&](int i) {
        const FieldInfo& field = info.fields[i];
        const bool set = flagOf(&rec, i);
        void* value = field.address(rec);
        switch (field.kind) {
        case FieldKind::Bool: {
            quint8 byte = 0;
            stream >> byte;
            *static_cast<bool*>(value) = byte != 0;
            break;
        }
        case FieldKind::Int:
        case FieldKind::UInt: {
            qint64 number = 0;
            stream >> number;
            if (!set)
                break; // an unset field keeps its unset value
            if (field.kind == FieldKind::Int)
                *static_cast<int*>(value) = int(number);
            else
                *static_cast<uint*>(value) = uint(number);
            break;
        }
        case FieldKind::String: {
            QString text = readString(stream);
            if (set)
                *static_cast<QString*>(value) = text;
            break;
        }
        case FieldKind::Enum: {
            qint8 number = 0;
            stream >> number;
            if (set || info.choice)
                *static_cast<qint8*>(value) = number;
            break;
        }
        case FieldKind::StringList: {
            const qint32 count = readCount(stream);
            for (qint32 item = 0; item < count && readOk(stream); ++item) {
                const QString text = readString(stream);
                if (readOk(stream))
                    appendString(i, text);
            }
            break;
        }
        case FieldKind::Element:
            static_cast<ElementBase*>(value)->SetVersionSpecificBinaryWithoutValidation(stream);
            break;
        case FieldKind::ElementList: {
            const qint32 count = readCount(stream);
            for (qint32 item = 0; item < count && readOk(stream); ++item) {
                ElementBase& member = beginListItem(i);
                member.SetVersionSpecificBinaryWithoutValidation(stream);
                if (readOk(stream))
                    endListItem(i);
                else
                    dropListItem(i);
            }
            break;
        }
        }
    };
    if (info.choice) {
        qint8 selector = 0;
        stream >> selector;
        if (!readOk(stream))
            return;
        rec.choice = quint8(selector);
        const int selected = rec.choice;
        if (selected < info.fieldCount && (info.fields[selected].kind == FieldKind::Enum || flagOf(&rec, selected)))
            readInto(selected);
        return;
    }
    for (int i = 0; i < info.fieldCount && readOk(stream); ++i) {
        if (isPresent(info.fields[i], flagOf(&rec, i)))
            readInto(i);
    }
}

} // namespace orvex::detail
