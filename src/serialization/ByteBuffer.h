#pragma once

// Byte-level writer and reader of both binary forms. Both follow the byte
// order of the QDataStream they serve; the reader never trusts a length from
// its input: every read is checked against the bytes that remain.

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QtEndian>

#include <cstring>

class QIODevice;

namespace orvex::detail {

class ByteWriter
{
public:
    explicit ByteWriter(QDataStream::ByteOrder order) : m_bigEndian(order == QDataStream::BigEndian) {}

    int position() const { return m_data.size(); }
    const QByteArray& data() const { return m_data; }

    void writeByte(quint8 value) { m_data.append(char(value)); }
    void writeInt32(qint32 value)
    {
        char bytes[4];
        store32(bytes, quint32(value));
        m_data.append(bytes, 4);
    }
    void writeInt64(qint64 value)
    {
        char bytes[8];
        if (m_bigEndian)
            qToBigEndian(quint64(value), bytes);
        else
            qToLittleEndian(quint64(value), bytes);
        m_data.append(bytes, 8);
    }
    // A QByteArray serialization of the UTF-8 text; a null string is the count 0xFFFFFFFF.
    void writeUtf8(const QString& text)
    {
        if (text.isNull()) {
            writeInt32(-1);
            return;
        }
        const QByteArray bytes = text.toUtf8();
        writeInt32(qint32(bytes.size()));
        m_data.append(bytes);
    }
    // A QString serialization: the byte count of the UTF-16 code units, then
    // the units; a null string is the count 0xFFFFFFFF.
    void writeUtf16(const QString& text)
    {
        if (text.isNull()) {
            writeInt32(-1);
            return;
        }
        const int units = text.size();
        writeInt32(qint32(units * 2));
        const int at = m_data.size();
        m_data.resize(at + units * 2);
        if (m_bigEndian)
            qToBigEndian<ushort>(text.utf16(), units, m_data.data() + at);
        else
            qToLittleEndian<ushort>(text.utf16(), units, m_data.data() + at);
    }
    void writeRaw(const char* bytes, int count) { m_data.append(bytes, count); }
    // Writes a placeholder length and returns where it stands.
    int beginLength()
    {
        writeInt32(0);
        return position();
    }
    // Back-patches the length that begins at `start` (the position after the placeholder).
    void endLength(int start) { store32(m_data.data() + start - 4, quint32(position() - start)); }
    void patchInt32(int at, qint32 value) { store32(m_data.data() + at, quint32(value)); }
    void truncate(int position) { m_data.truncate(position); }
    // Empties the buffer; after reserve() it keeps its memory.
    void reserve(int bytes) { m_data.reserve(bytes); }
    void clear() { m_data.truncate(0); }

private:
    void store32(char* out, quint32 value) const
    {
        if (m_bigEndian)
            qToBigEndian(value, out);
        else
            qToLittleEndian(value, out);
    }

    QByteArray m_data;
    bool m_bigEndian;
};

// A cursor over bytes in memory. A read past the end, or of a value that
// cannot be, fails the cursor for good, as a QDataStream's status does: every
// later read fails too and gives zero or a null string.
class ByteReader
{
public:
    ByteReader(const char* begin, qint64 size, QDataStream::ByteOrder order)
        : m_begin(begin), m_pos(begin), m_end(begin + size), m_bigEndian(order == QDataStream::BigEndian)
    {}

    bool ok() const { return m_status == QDataStream::Ok; }
    QDataStream::Status status() const { return m_status; }
    qint64 consumed() const { return m_pos - m_begin; }
    qint64 remaining() const { return m_end - m_pos; }

    // A cursor over the next `count` bytes, which this one passes over; a
    // failed cursor over nothing when fewer remain.
    ByteReader piece(qint64 count)
    {
        const char* start = m_pos;
        if (!take(count))
            return ByteReader(m_end, 0, m_bigEndian, QDataStream::ReadPastEnd);
        return ByteReader(start, count, m_bigEndian, QDataStream::Ok);
    }
    bool skip(qint64 count) { return take(count); }
    bool raw(char* out, int count)
    {
        if (!take(count))
            return false;
        memcpy(out, m_pos - count, size_t(count));
        return true;
    }
    // A number in the stream's byte order; false, and `value` untouched, when
    // the bytes are not there.
    template <class T> bool read(T& value)
    {
        if (!take(sizeof(T)))
            return false;
        value = m_bigEndian ? qFromBigEndian<T>(m_pos - sizeof(T)) : qFromLittleEndian<T>(m_pos - sizeof(T));
        return true;
    }
    template <class T> T number()
    {
        T value = 0;
        read(value);
        return value;
    }
    // A count of items that follow: never negative.
    qint32 count()
    {
        const qint32 value = number<qint32>();
        if (value < 0)
            fail();
        return ok() ? value : 0;
    }
    // A QByteArray serialization of UTF-8 text. `lossy`, when given, tells
    // whether the bytes were not valid UTF-8 (the invalid bytes then read as
    // U+FFFD).
    bool readUtf8(QString& text, bool* lossy = nullptr)
    {
        const qint32 count = number<qint32>();
        if (ok() && count == -1) {
            text = QString();
            return true;
        }
        if (!take(count))
            return false;
        text = count == 0 ? QString(QLatin1String("")) : QString::fromUtf8(m_pos - count, count);
        if (lossy)
            *lossy = text.contains(QChar::ReplacementCharacter) &&
                     text.toUtf8() != QByteArray::fromRawData(m_pos - count, count);
        return true;
    }
    // A QString serialization (ByteWriter::writeUtf16); null when it fails.
    QString utf16()
    {
        const quint32 bytes = number<quint32>();
        if (!ok() || bytes == 0xFFFFFFFFu)
            return QString();
        if (bytes % 2 != 0)
            fail();
        if (!take(bytes))
            return QString();
        QString text(int(bytes / 2), Qt::Uninitialized);
        ushort* units = reinterpret_cast<ushort*>(text.data());
        if (m_bigEndian)
            qFromBigEndian<ushort>(m_pos - bytes, text.size(), units);
        else
            qFromLittleEndian<ushort>(m_pos - bytes, text.size(), units);
        return text;
    }
    void fail(QDataStream::Status status = QDataStream::ReadCorruptData)
    {
        if (ok())
            m_status = status;
    }

private:
    ByteReader(const char* begin, qint64 size, bool bigEndian, QDataStream::Status status)
        : m_begin(begin), m_pos(begin), m_end(begin + size), m_bigEndian(bigEndian), m_status(status)
    {}

    bool take(qint64 count)
    {
        if (count < 0)
            fail();
        if (!ok())
            return false;
        if (count > m_end - m_pos) {
            m_pos = m_end;
            m_status = QDataStream::ReadPastEnd;
            return false;
        }
        m_pos += count;
        return true;
    }

    const char* m_begin;
    const char* m_pos;
    const char* m_end;
    bool m_bigEndian;
    QDataStream::Status m_status = QDataStream::Ok;
};

// Reads up to `count` bytes from the stream, in pieces, so that a length read
// from the input never decides an allocation before the bytes are there.
QByteArray readAtMost(QDataStream& stream, qint64 count);

// The bytes that remain on the stream's device, left there to be read: a
// buffer's in place, any other device's as far as it has them now.
QByteArray peekRemaining(QIODevice& device);

} // namespace orvex::detail
