#include <orvex/Paths.h>
#include <orvex/Reflection.h>
#include <orvex/XmlCharacters.h>
#include <runtime/Descriptors.h>

namespace orvex {

using namespace reflect;

namespace {

bool isXmlCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The path of field `field` of the element at `position`: built only for a
// text that is found, so the walk over a whole document allocates nothing.
QString fieldPath(const TreePosition& position, const FieldInfo& field)
{
    return joinPath(pathOf(position), fieldStep(field));
}

// The string fields and string-list items of one element.
void collect(const Element& element, const TreePosition& position, QVector<UncarriableText>* found)
{
    const ClassInfo& info = classOf(element);
    uint codePoint = 0;
    for (int i = 0; i < info.fieldCount; ++i) {
        const FieldInfo& field = info.fields[i];
        if (field.kind == FieldKind::String && isSet(element, i) &&
            firstUncarriableCharacter(textOf(element, i), &codePoint) >= 0) {
            found->append({fieldPath(position, field), codePoint});
        } else if (field.kind == FieldKind::StringList) {
            const QVector<QString> items = stringItems(element, i);
            for (int n = 0; n < items.size(); ++n) {
                if (firstUncarriableCharacter(items.at(n), &codePoint) >= 0)
                    found->append({itemStep(fieldPath(position, field), n + 1), codePoint});
            }
        }
    }
}

} // namespace

int firstUncarriableCharacter(const QString& text, uint* codePoint)
{
    for (int i = 0; i < text.size(); ++i) {
        const uint c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // a pair stands for a character beyond the basic plane, which XML carries
            continue;
        }
        if (!isXmlCharacter(c)) {
            *codePoint = c;
            return i;
        }
    }
    return -1;
}

QVector<UncarriableText> findUncarriableText(const Element& element)
{
    QVector<UncarriableText> found;
    forEachElement(element, WalkChildren::Present,
                   [&found](const Element& each, const TreePosition& position) { collect(each, position, &found); });
    return found;
}

QString describe(const UncarriableText& found)
{
    return QStringLiteral("%1 holds U+%2, which XML cannot carry")
        .arg(found.path, QString::number(found.codePoint, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace orvex
