#pragma once

// The text side of an edit: which characters of a document change, worked
// out so that the result looks as if a person had typed it into the file:
// the document's own line ends and indentation, and nothing else touched.

#include "TextEncoding.h"
#include "XmlMarkup.h"

#include <QString>

#include <functional>

namespace orvex::editing {

// Characters [start, end) of the text become `with`.
struct TextChange
{
    int start = 0;
    int end = 0;
    QString with;

    void applyTo(QString& text) const { text.replace(start, end - start, with); }
};

// Escapes a value as the XML writer does, for element text (`quote` null) or
// for an attribute value in `quote`s; characters the encoding cannot carry
// become character references.
QString escapedValue(const QString& value, const TextEncoding& encoding, QChar quote = QChar());

class TextEdits
{
public:
    TextEdits(const QString& text, const XmlMarkup& markup);

    // The element's text becomes `escaped`; comments inside it stay, and a
    // value that stood in a CDATA section stays in one (`raw` unescaped).
    TextChange replaceText(const MarkupElement& element, const QString& escaped, const QString& raw) const;
    TextChange replaceAttribute(const MarkupAttribute& attribute, const QString& escaped) const;
    // A new attribute after `after` (or after the element's name when null),
    // quoted like the element's other attributes.
    TextChange insertAttribute(const MarkupElement& element, const MarkupAttribute* after, const QString& name,
                               const std::function<QString(QChar quote)>& escaped) const;
    TextChange removeAttribute(const MarkupAttribute& attribute) const;
    // Removes an element, with its line when it stands alone on it.
    TextChange removeElement(const MarkupElement& element) const;
    // Inserts markup as a child of `parent`: after `after` (a child of it),
    // else first. `build` gets the indentation the new element's line takes,
    // one level of indentation and the line end, and returns its markup.
    using MarkupBuilder = std::function<QString(const QString& indent, const QString& unit, const QString& lineEnd)>;
    TextChange insertChild(const MarkupElement& parent, const MarkupElement* after, const MarkupBuilder& build) const;

private:
    // Leading blanks of the line `pos` stands on, when only blanks precede
    // `pos` on it; else null.
    QString indentBefore(int pos) const;
    // Past blanks and comments that follow `pos` on its line, to the line end.
    int endOfLineAfter(int pos) const;
    QString childIndent(const MarkupElement& parent) const;

    const QString& m_text;
    const XmlMarkup& m_markup;
    QString m_lineEnd;
    QString m_unit;
};

} // namespace orvex::editing
