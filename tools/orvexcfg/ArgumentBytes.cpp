/*
 * Records which command-line arguments fail to decode in the locale's codec, and where each one's
 * first bad byte stands, before the arguments become text. The table is keyed by the argument's
 * locally decoded text, so invalidByteOf finds an entry only after noteArgumentBytes has run. Both
 * functions share one function-local static table.
 */
#include "ArgumentBytes.h"

#include <QHash>
#include <QTextCodec>

#include <memory>

namespace orvexcfg {
namespace {

QHash<QString, InvalidArgumentByte>& invalidArguments()
{
    static QHash<QString, InvalidArgumentByte> arguments;
    return arguments;
}

bool decodes(QTextCodec* codec, const QByteArray& bytes)
{
    std::unique_ptr<QTextDecoder> decoder(codec->makeDecoder());
    decoder->toUnicode(bytes);
    return !decoder->hasFailure();
}

} // namespace

void noteArgumentBytes(int argc, char** argv)
{
    QTextCodec* codec = QTextCodec::codecForLocale();
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        if (decodes(codec, bytes))
            continue;
        // The shortest prefix that fails ends at the first byte that is not valid.
        int end = 1;
        // For ASCII bytes a, b, X, c where X is invalid, the prefixes "a" and "ab" decode and
        // "abX" fails, so the loop stops at end 3 and keeps offset 2 with byte X.
        while (end < bytes.size() && decodes(codec, bytes.left(end)))
            ++end;
        invalidArguments().insert(QString::fromLocal8Bit(bytes),
                                  {end - 1, uchar(bytes.at(end - 1)), QString::fromLatin1(codec->name())});
    }
}

std::optional<InvalidArgumentByte> invalidByteOf(const QString& argument)
{
    const auto found = invalidArguments().constFind(argument);
    if (found == invalidArguments().constEnd())
        return std::nullopt;
    return *found;
}

} // namespace orvexcfg
