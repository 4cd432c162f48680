// The tagged, length-prefixed binary record: entries of tag, length and value.

#include <orvex/Element.h>
#include <runtime/CarriedFields.h>
#include <runtime/Descriptors.h>

#include "../runtime/ElementAccess.h"
#include "../runtime/FieldValues.h"
#include "../runtime/Findings.h"
#include "ByteBuffer.h"

#include <QDataStream>

namespace orvex {

using namespace detail;

namespace {

class TaggedWriter
{
public:
    explicit TaggedWriter(QDataStream::ByteOrder order) : out(order) {}

    // Writes the record of `element` (record length and entries); false when
    // validation is on and the element has no data.
    bool writeRecord(const Element& element, bool checked)
    {
        if (element.GetValidate()) {
            if (!checked)
                element.Check();
            if (!element.HasData())
                return false;
        }
        const ClassInfo& info = element.classInfo();
        RecordBase& record = ElementAccess::record(element);
        const quint64 carried = carriedFields(info, record);
        const int start = out.beginLength();
        forEachFieldInWrittenOrder(info, [&](int i) {
            if ((carried >> i) & 1)
                writeField(info.fields[i], record);
        });
        out.endLength(start);
        return true;
    }

    ByteWriter out;

private:
    void writeChild(const FieldInfo& field, const Element& child)
    {
        // The child's record stands under the field's tag as its "version".
        const int mark = out.position();
        out.writeInt32(qint32(field.tag));
        if (!writeRecord(child, true))
            out.truncate(mark);
    }

    // One entry of a field the record carries.
    void writeField(const FieldInfo& field, RecordBase& record)
    {
        const void* value = field.address(record);
        switch (field.kind) {
        case FieldKind::Bool:
            beginEntry(field, 1);
            out.writeByte(*static_cast<const bool*>(value) ? 1 : 0);
            return;
        case FieldKind::Int:
            beginEntry(field, 8);
            out.writeInt64(*static_cast<const int*>(value));
            return;
        case FieldKind::UInt:
            beginEntry(field, 8);
            out.writeInt64(qint64(*static_cast<const uint*>(value)));
            return;
        case FieldKind::String:
        case FieldKind::Enum: {
            out.writeInt32(qint32(field.tag));
            const int start = out.beginLength();
            out.writeUtf8(fieldtext::writtenText(field, value));
            out.endLength(start);
            return;
        }
        case FieldKind::StringList:
            writeStringList(field, *static_cast<const QVector<QString>*>(value));
            return;
        case FieldKind::Element:
            writeChild(field, *static_cast<const Element*>(value));
            return;
        case FieldKind::ElementList:
            writeElementList(field, value);
            return;
        }
    }

    // A list entry: the item count, then each item's own length and UTF-8 text.
    void writeStringList(const FieldInfo& field, const QVector<QString>& items)
    {
        if (items.isEmpty())
            return;
        out.writeInt32(qint32(field.tag));
        const int start = out.beginLength();
        out.writeInt32(items.size());
        for (const QString& item : items) {
            const int itemStart = out.beginLength();
            out.writeUtf8(item);
            out.endLength(itemStart);
        }
        out.endLength(start);
    }

    void writeElementList(const FieldInfo& field, const void* list)
    {
        const int count = field.listOps->size(list);
        if (count == 0)
            return;
        out.writeInt32(qint32(field.tag));
        const int start = out.beginLength();
        const int countAt = out.position();
        out.writeInt32(count);
        // Only items that write a record are counted, so that the count
        // always matches the records that follow.
        int written = 0;
        for (int i = 0; i < count; ++i) {
            if (writeRecord(field.listOps->constAt(list, i), true))
                ++written;
        }
        out.patchInt32(countAt, written);
        out.endLength(start);
    }

    void beginEntry(const FieldInfo& field, qint32 length)
    {
        out.writeInt32(qint32(field.tag));
        out.writeInt32(length);
    }
};

// The tagged form of `element` into `data`, the version first when asked;
// false when validation refuses the element.
bool taggedForm(const Element& element, QDataStream::ByteOrder order, int version, bool writeVersion, QByteArray& data)
{
    ElementAccess::passFlagAndLoggerDown(element);
    if (element.GetValidate()) {
        element.Check();
        if (!element.HasData())
            return false;
    }
    TaggedWriter writer(order);
    if (writeVersion)
        writer.out.writeInt32(version);
    writer.writeRecord(element, true);
    data = writer.out.data();
    return true;
}

} // namespace

bool Element::GetBinary(QDataStream& stream, int version, bool writeVersion) const
{
    QByteArray data;
    if (!taggedForm(*this, stream.byteOrder(), version, writeVersion, data))
        return false;
    stream.writeRawData(data.constData(), data.size());
    return true;
}

QByteArray Element::GetBinaryRepresentation() const
{
    // What the stream form gives over a new buffer, without copying the
    // finished record into it.
    QByteArray data;
    if (!taggedForm(*this, QDataStream().byteOrder(), GetVersion(), true, data))
        return QByteArray();
    data.squeeze();
    return data;
}

} // namespace orvex

namespace orvex {

using namespace detail;
namespace {

// Caps on what a record from elsewhere may make a read allocate: the bytes
// read in one go, and the objects built from them. A list item costs four
// bytes in a record and its whole data record as an object, so a record of
// empty items could otherwise ask for far more memory than it carries. Real
// documents build a few bytes of objects per byte of record.
constexpr qint64 kMaxRecordBytes = qint64(1) << 30;
constexpr qint64 kObjectBytesPerRecordByte = 64;
constexpr qint64 kObjectBytesAllowance = 16 * 1024 * 1024;

void reportRefused(const Element& element, const QString& what)
{
    VANTEL::BinaryParsingException e(element.GetObjectName() + QStringLiteral("::SetBinary(...): ") + what);
    reportError(element, e, true, [&] { return findingAbout(element, Rule::BinaryRecordDamaged, -1); });
}

// Invalid UTF-8 is read leniently, as U+FFFD, and reported like a value the
// reader had to replace.
void reportInvalidText(const Element& element, const FieldInfo& field)
{
    VANTEL::BinaryParsingException e(
        element.GetObjectName() +
        QStringLiteral("::SetBinary(...): the text of %1 is not valid UTF-8; its invalid bytes read as U+FFFD")
            .arg(field.xmlName));
    reportFinding(element, e, WithValidation::LogOnly, [&] {
        Finding finding = findingAbout(element, Rule::LenientText, int(&field - element.classInfo().fields));
        finding.readsAs = QString(); // never the value: it may be a secret
        return finding;
    });
}

class TaggedReader
{
public:
    explicit TaggedReader(qint64 objectBudget) : m_objectBudget(objectBudget) {}

    // Reads the entries of one record of `length` bytes. Any entry that runs
    // past its record, or a known value that does not fill exactly its stated
    // length, ends in the element's length error.
    void readRecord(Element& element, ByteReader& in, qint64 length)
    {
        const ClassInfo& info = element.classInfo();
        ElementAccess::record(element);
        qint64 remaining = length;
        bool consistent = true;
        // Attributes come first in a record but last in the field order.
        int hint = info.elementFieldCount();
        if (length > 0) {
            while (remaining > 0 && in.remaining() > 0) {
                qint32 tag = 0;
                qint32 size = 0;
                if (!in.read(tag) || !in.read(size)) {
                    consistent = false;
                    break;
                }
                remaining -= 8 + qint64(size);
                if (size < 0 || remaining < 0 || size > in.remaining()) {
                    consistent = false;
                    break;
                }
                ByteReader value = in.piece(size);
                const int field = info.fieldByTag(quint32(tag), hint);
                if (field < 0)
                    continue; // unknown entry: passed over
                hint = field + 1;
                if (!readValue(element, field, value) || value.remaining() != 0) {
                    consistent = false;
                    break;
                }
            }
        }
        if (!consistent || remaining != 0) {
            VANTEL::BinaryParsingException e(
                element.GetObjectName() +
                QStringLiteral("::SetBinary(...): Length error occurred during processing of binary representation"));
            reportError(element, e, true, [&] { return findingAbout(element, Rule::BinaryRecordDamaged, -1); });
        }
    }

private:
    bool readValue(Element& element, int index, ByteReader& in)
    {
        const FieldInfo& field = element.classInfo().fields[index];
        RecordBase& record = ElementAccess::record(element);
        void* value = field.address(record);
        switch (field.kind) {
        case FieldKind::Bool: {
            quint8 byte = 0;
            if (!in.read(byte))
                return false;
            *static_cast<bool*>(value) = byte != 0;
            break;
        }
        case FieldKind::Int:
        case FieldKind::UInt: {
            qint64 number = 0;
            if (!in.read(number))
                return false;
            if (field.kind == FieldKind::Int)
                *static_cast<int*>(value) = int(number);
            else
                *static_cast<uint*>(value) = uint(number);
            break;
        }
        case FieldKind::String:
        case FieldKind::Enum: {
            QString text;
            bool lossy = false;
            if (!in.readUtf8(text, &lossy))
                return false;
            if (lossy)
                reportInvalidText(element, field);
            if (field.kind == FieldKind::String)
                *static_cast<QString*>(value) = text;
            else
                *static_cast<quint8*>(value) = quint8(field.enumeration->valueOf(text));
            break;
        }
        case FieldKind::StringList:
            return readStringList(element, index, in);
        case FieldKind::Element:
            readRecord(*static_cast<Element*>(value), in, in.remaining());
            break;
        case FieldKind::ElementList:
            return readList(element, index, in);
        }
        ElementAccess::markField(element, index);
        return true;
    }

    bool readStringList(Element& element, int index, ByteReader& in)
    {
        qint32 count = 0;
        // Every item needs at least its length and its string count.
        if (!in.read(count) || count < 0 || count > in.remaining() / 8)
            return false;
        for (qint32 i = 0; i < count; ++i) {
            qint32 itemLength = 0;
            if (!in.read(itemLength) || itemLength < 0 || itemLength > in.remaining())
                return false;
            ByteReader item = in.piece(itemLength);
            QString text;
            bool lossy = false;
            if (!item.readUtf8(text, &lossy) || item.remaining() != 0)
                return false;
            if (lossy)
                reportInvalidText(element, element.classInfo().fields[index]);
            ElementAccess::appendString(element, index, text);
        }
        return true;
    }

    bool readList(Element& element, int index, ByteReader& in)
    {
        qint32 count = 0;
        // Every item needs at least its record length.
        if (!in.read(count) || count < 0 || count > in.remaining() / 4)
            return false;
        const FieldInfo& field = element.classInfo().fields[index];
        const qint64 itemCost = qint64(sizeof(Element)) + field.childClass().recordSize;
        for (qint32 i = 0; i < count; ++i) {
            m_objectBudget -= itemCost;
            if (m_objectBudget < 0)
                reportRefused(element, QStringLiteral("the record would build far more objects than its bytes carry"));
            qint32 itemLength = 0;
            if (!in.read(itemLength) || itemLength < 0 || itemLength > in.remaining())
                return false;
            ByteReader itemBytes = in.piece(itemLength);
            ElementAccess::readListItem(element, index, [&](Element& item) {
                readRecord(item, itemBytes, itemLength);
                return true;
            });
        }
        return true;
    }

    qint64 m_objectBudget; // bytes of objects this read may still build
};

} // namespace

void Element::SetBinary(QDataStream& stream, int length)
{
    ElementAccess::passFlagAndLoggerDown(*this);
    InitData();
    if (length > kMaxRecordBytes)
        reportRefused(
            *this,
            QStringLiteral("the record length %1 exceeds the limit of %2 bytes").arg(length).arg(kMaxRecordBytes));
    const QByteArray bytes = length > 0 ? readAtMost(stream, length) : QByteArray();
    ByteReader in(bytes.constData(), bytes.size(), stream.byteOrder());
    TaggedReader reader(kObjectBytesPerRecordByte * bytes.size() + kObjectBytesAllowance);
    reader.readRecord(*this, in, length);
}

} // namespace orvex
