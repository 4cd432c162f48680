// The compact, version-specific form: the set-flag bytes, then the present
// values without tags or lengths. Only a reader of the same schema can read it.

#include <orvex/Element.h>
#include <runtime/CarriedFields.h>
#include <runtime/Descriptors.h>

#include "../runtime/ElementAccess.h"
#include "../runtime/FieldValues.h"
#include "ByteBuffer.h"

#include <QDataStream>
#include <QIODevice>

namespace orvex {

using namespace detail;
namespace {

int flagBytes(const ClassInfo& info)
{
    return (info.fieldCount + 7) / 8;
}

} // namespace

// The compact form is built in memory, in the stream's byte order, and handed
// to the stream in pieces of about kPiece bytes: few calls into the stream, and
// a buffer that stays small whatever the size of the tree.
class detail::CompactWriter
{
public:
    explicit CompactWriter(QDataStream& stream) : m_stream(stream), m_out(stream.byteOrder())
    {
        m_out.reserve(2 * kPiece);
    }

    void write(const Element& element)
    {
        element.InitData();
        const ClassInfo& info = element.classInfo();
        const RecordBase& rec = *element.m_record;
        char flags[8];
        qToLittleEndian(rec.flags, flags);
        m_out.writeRaw(flags, flagBytes(info));
        if (info.choice)
            m_out.writeByte(rec.choice);
        for (quint64 written = carriedFields(info, rec); written != 0; written &= written - 1) {
            const FieldInfo& field = info.fields[qCountTrailingZeroBits(written)];
            writeValue(field, field.address(*element.m_record));
        }
        if (m_out.position() >= kPiece)
            flush();
    }

    void flush()
    {
        m_stream.writeRawData(m_out.data().constData(), m_out.position());
        m_out.clear();
    }

private:
    static constexpr int kPiece = 64 * 1024;

    void writeValue(const FieldInfo& field, const void* value)
    {
        switch (field.kind) {
        case FieldKind::Bool:
            m_out.writeByte(*static_cast<const bool*>(value) ? 1 : 0);
            break;
        case FieldKind::Int:
            m_out.writeInt64(*static_cast<const int*>(value));
            break;
        case FieldKind::UInt:
            m_out.writeInt64(*static_cast<const uint*>(value));
            break;
        case FieldKind::String:
            m_out.writeUtf16(*static_cast<const QString*>(value));
            break;
        case FieldKind::Enum:
            m_out.writeByte(*static_cast<const quint8*>(value));
            break;
        case FieldKind::StringList: {
            const auto& items = *static_cast<const QVector<QString>*>(value);
            m_out.writeInt32(items.size());
            for (const QString& item : items)
                m_out.writeUtf16(item);
            break;
        }
        case FieldKind::Element:
            write(*static_cast<const Element*>(value));
            break;
        case FieldKind::ElementList: {
            const int count = field.listOps->size(value);
            m_out.writeInt32(count);
            for (int i = 0; i < count; ++i)
                write(field.listOps->constAt(value, i));
            break;
        }
        }
    }

    QDataStream& m_stream;
    ByteWriter m_out;
};

void Element::GetVersionSpecificBinaryWithoutValidation(QDataStream& stream) const
{
    CompactWriter writer(stream);
    writer.write(*this);
    writer.flush();
}

// Reads the compact form from bytes in memory. A short or corrupt read gives
// zeros and null strings from there on, as a failed stream does.
class detail::CompactReader
{
public:
    static void read(Element& element, ByteReader& in)
    {
        const bool fresh = !element.IsInitialized();
        element.InitData();
        const ClassInfo& info = element.classInfo();
        char flags[8] = {};
        if (!in.raw(flags, flagBytes(info)))
            return;
        RecordBase& rec = *element.m_record;
        const quint64 mask = info.fieldCount == 64 ? ~quint64(0) : (quint64(1) << info.fieldCount) - 1;
        rec.flags = qFromLittleEndian<quint64>(flags) & mask;
        // A field whose flag arrives clear holds its unset value (a record made
        // just now holds nothing else).
        for (int i = 0; i < info.fieldCount && !fresh; ++i) {
            if (!flagOf(&rec, i))
                writeUnsetValue(info.fields[i], rec);
        }
        if (info.choice) {
            const qint8 selector = in.number<qint8>();
            if (!in.ok())
                return;
            rec.choice = quint8(selector);
        }
        // A field carried only because it is written even while unset holds
        // its unset value; its value is read past.
        const quint64 present = carriedFields(info, rec);
        const quint64 stored = present & (rec.flags | ~info.writtenWhenUnset);
        for (quint64 left = present; left != 0 && in.ok(); left &= left - 1) {
            const int i = qCountTrailingZeroBits(left);
            readField(element, rec, i, (stored >> i) & 1, in);
        }
    }

private:
    // Room for the items that follow, in one allocation. Every item takes at
    // least its flag bytes, so the bytes that remain bound how many can
    // follow, whatever count the input claims; past a fixed number the list
    // grows as it fills.
    static void reserveItems(const FieldInfo& field, void* list, qint32 count, qint64 remaining)
    {
        constexpr qint64 kMostReserved = 1 << 16;
        const qint64 possible = remaining / flagBytes(field.childClass());
        const qint64 items = qMin(qMin<qint64>(count, possible), kMostReserved);
        const int size = field.listOps->size(list);
        if (items > 1 && size == 0)
            field.listOps->reserve(list, int(items));
    }

    static void readField(Element& element, RecordBase& rec, int i, bool store, ByteReader& in)
    {
        const FieldInfo& field = element.classInfo().fields[i];
        void* value = field.address(rec);
        switch (field.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(value) = in.number<quint8>() != 0;
            break;
        case FieldKind::Int:
        case FieldKind::UInt: {
            const qint64 number = in.number<qint64>();
            if (!store)
                break;
            if (field.kind == FieldKind::Int)
                *static_cast<int*>(value) = int(number);
            else
                *static_cast<uint*>(value) = uint(number);
            break;
        }
        case FieldKind::String: {
            QString text = in.utf16();
            if (store)
                *static_cast<QString*>(value) = std::move(text);
            break;
        }
        case FieldKind::Enum: {
            const qint8 number = in.number<qint8>();
            if (store)
                *static_cast<qint8*>(value) = number;
            break;
        }
        case FieldKind::StringList: {
            const qint32 count = in.count();
            for (qint32 item = 0; item < count && in.ok(); ++item) {
                const QString text = in.utf16();
                if (in.ok())
                    element.appendString(i, text);
            }
            break;
        }
        case FieldKind::Element:
            read(*static_cast<Element*>(value), in);
            break;
        case FieldKind::ElementList: {
            const qint32 count = in.count();
            reserveItems(field, value, count, in.remaining());
            for (qint32 item = 0; item < count && in.ok(); ++item) {
                ElementAccess::readListItem(element, i, [&](Element& member) {
                    read(member, in);
                    return in.ok();
                });
            }
            break;
        }
        }
    }
};

void Element::SetVersionSpecificBinaryWithoutValidation(QDataStream& stream)
{
    // The form is read from the bytes the device holds and the device left
    // just after it, where a read value by value would leave it. A stream
    // that has failed already reads nothing more.
    QIODevice* device = stream.device();
    if (!device || !device->isReadable()) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    if (stream.status() != QDataStream::Ok)
        return;
    const QByteArray bytes = peekRemaining(*device);
    ByteReader in(bytes.constData(), bytes.size(), stream.byteOrder());
    CompactReader::read(*this, in);
    if (device->isSequential())
        device->skip(in.consumed());
    else
        device->seek(device->pos() + in.consumed());
    if (!in.ok())
        stream.setStatus(in.status());
}

} // namespace orvex
