/*
 * Produces a copy of a document's XML text with each secret value replaced by the masked
 * placeholder, leaving the rest of the text as it was. maskedDocumentText scans the text and finds
 * the schema class by the root's name. collectSecrets then walks attributes and child elements in
 * step with that class's fields, collecting the character spans of secret values. The text is
 * rebuilt around those spans.
 */
#include <orvex/DocumentEditor.h>
#include <orvex/Reflection.h>
#include <runtime/Descriptors.h>

#include "XmlMarkup.h"

namespace orvex {
namespace {

// The pieces of `text` that hold secret values, below `element` of class `info`.
void collectSecrets(const editing::XmlMarkup& markup, const editing::MarkupElement& element, const ClassInfo& info,
                    QVector<QPair<int, int>>* spans)
{
    for (const editing::MarkupAttribute& attribute : element.attributes) {
        const int field = info.fieldByXmlName(attribute.name);
        if (field >= 0 && info.fields[field].attribute && info.fields[field].secret)
            spans->append({attribute.valueStart, attribute.valueEnd});
    }
    for (int index : element.children) {
        const editing::MarkupElement& child = markup.at(index);
        const int field = info.fieldByXmlName(child.name);
        if (field < 0 || info.fields[field].attribute)
            continue; // what the schema does not know holds no secret of it
        const FieldInfo& descriptor = info.fields[field];
        // Child elements with a class are searched recursively; a leaf is masked only when it has
        // content between its tags.
        if (descriptor.childClass)
            collectSecrets(markup, child, descriptor.childClass(), spans);
        else if (descriptor.secret && child.endTagStart > child.startTagEnd)
            spans->append({child.startTagEnd, child.endTagStart});
    }
}

} // namespace

QString maskedDocumentText(const QString& text)
{
    editing::XmlMarkup markup;
    QString error;
    // Text that does not scan gives an empty result, not unmasked text.
    if (!markup.scan(text, &error))
        return QString();
    QVector<QPair<int, int>> spans;
    // A root whose class is unknown yields no spans, so the text comes back unchanged.
    if (const ClassInfo* info = classByName(markup.root().name))
        collectSecrets(markup, markup.root(), *info, &spans);
    // Document order, so each piece is copied once.
    QString masked;
    masked.reserve(text.size());
    int copied = 0;
    for (const auto& span : spans) {
        masked += QStringView(text).mid(copied, span.first - copied);
        masked += reflect::maskedSecret();
        // Line breaks inside a secret are kept after the placeholder so the text keeps its line
        // count, and a CRLF stays a CRLF.
        for (int i = span.first; i < span.second; ++i) {
            if (text.at(i) == QLatin1Char('\n'))
                masked += i > span.first && text.at(i - 1) == QLatin1Char('\r') ? QStringLiteral("\r\n")
                                                                                : QStringLiteral("\n");
        }
        copied = span.second;
    }
    masked += QStringView(text).mid(copied);
    return masked;
}

} // namespace orvex
