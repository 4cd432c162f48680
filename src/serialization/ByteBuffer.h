#pragma once

// Byte-level writer and reader of the tagged binary record. Both follow the
// byte order of the QDataStream they serve; the reader never trusts a length
// from its input: every read is checked against the bytes that remain.

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QtEndian>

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

class ByteReader
{
public:
    ByteReader(const char* begin, qint64 size, QDataStream::ByteOrder order)
        : m_pos(begin), m_end(begin + size), m_bigEndian(order == QDataStream::BigEndian)
    {}

    qint64 remaining() const { return m_end - m_pos; }
    const char* position() const { return m_pos; }
    void fail() { m_failed = true; }

    bool readByte(quint8& value)
    {
        if (!take(1))
            return false;
        value = quint8(m_pos[-1]);
        return true;
    }
    bool readInt32(qint32& value)
    {
        if (!take(4))
            return false;
        value = qint32(m_bigEndian ? qFromBigEndian<quint32>(m_pos - 4) : qFromLittleEndian<quint32>(m_pos - 4));
        return true;
    }
    bool readInt64(qint64& value)
    {
        if (!take(8))
            return false;
        value = qint64(m_bigEndian ? qFromBigEndian<quint64>(m_pos - 8) : qFromLittleEndian<quint64>(m_pos - 8));
        return true;
    }
    // `lossy`, when given, tells whether the bytes were not valid UTF-8 (the
    // invalid bytes then read as U+FFFD).
    bool readUtf8(QString& text, bool* lossy = nullptr)
    {
        qint32 count = 0;
        if (!readInt32(count))
            return false;
        if (count == -1) {
            text = QString();
            return true;
        }
        if (count < 0 || !take(count))
            return fail(), false;
        text = count == 0 ? QString(QLatin1String("")) : QString::fromUtf8(m_pos - count, count);
        if (lossy)
            *lossy = text.contains(QChar::ReplacementCharacter) &&
                     text.toUtf8() != QByteArray::fromRawData(m_pos - count, count);
        return true;
    }
    bool skip(qint64 count) { return count >= 0 && take(count); }

private:
    bool take(qint64 count)
    {
        if (m_failed || count > remaining()) {
            m_failed = true;
            return false;
        }
        m_pos += count;
        return true;
    }

    const char* m_pos;
    const char* m_end;
    bool m_bigEndian;
    bool m_failed = false;
};

// Reads up to `count` bytes from the stream, in pieces, so that a length read
// from the input never decides an allocation before the bytes are there.
QByteArray readAtMost(QDataStream& stream, qint64 count);

} // namespace orvex::detail
