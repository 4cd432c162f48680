#include "ByteBuffer.h"

#include <QBuffer>

namespace orvex::detail {

QByteArray readAtMost(QDataStream& stream, qint64 count)
{
    constexpr qint64 piece = 64 * 1024;
    QByteArray bytes;
    while (count > 0) {
        const int want = int(qMin(count, piece));
        const int old = bytes.size();
        bytes.resize(old + want);
        const int got = stream.readRawData(bytes.data() + old, want);
        bytes.resize(old + qMax(got, 0));
        if (got < want)
            break;
        count -= got;
    }
    return bytes;
}

QByteArray peekRemaining(QIODevice& device)
{
    if (auto* buffer = qobject_cast<QBuffer*>(&device)) {
        const QByteArray& data = buffer->data();
        const qint64 at = qMin(buffer->pos(), qint64(data.size()));
        return QByteArray::fromRawData(data.constData() + at, int(data.size() - at));
    }
    if (!device.isSequential())
        return device.peek(device.size() - device.pos());
    // A sequential device tells only what it holds now, so the look grows
    // until it takes in less than it asked for, up to a bound that an endless
    // device cannot pass.
    constexpr qint64 kMostPeeked = qint64(1) << 30;
    QByteArray bytes;
    for (qint64 want = 64 * 1024; want <= kMostPeeked; want *= 2) {
        bytes = device.peek(want);
        if (bytes.size() < want)
            break;
    }
    return bytes;
}

} // namespace orvex::detail
