/*
 * Scans a document's text once and records, for each element, the offsets of its tags, its name
 * and its attribute values. The elements sit in a flat vector in start-tag order, and each holds
 * its parent's index and its children's indices. scan keeps a stack of open elements: scanStartTag
 * pushes each element that is not self-closing, and an end tag pops the latest one. Comments,
 * CDATA sections, processing instructions and document type declarations are skipped whole.
 * End-tag names are not compared with start tags. content later splits one element's content into
 * pieces using the same skipping rules.
 */
#include "XmlMarkup.h"

namespace orvex::editing {
namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

int skipBlanks(const QString& text, int pos)
{
    while (pos < text.size() && isBlank(text.at(pos)))
        ++pos;
    return pos;
}

int nameEnd(const QString& text, int pos)
{
    // Stops at a blank, '/', '>', '=' or the end of the text. Every other character, quotes
    // included, counts as part of the name.
    while (pos < text.size() && !isBlank(text.at(pos)) && text.at(pos) != QLatin1Char('/') &&
           text.at(pos) != QLatin1Char('>') && text.at(pos) != QLatin1Char('='))
        ++pos;
    return pos;
}

// The end of a document type declaration, whose internal subset may hold
// '>' inside brackets and quotes.
int doctypeEnd(const QString& text, int pos)
{
    // Only brackets and quotes are tracked. depth counts '[' minus ']' outside quotes, and '>'
    // ends the declaration only at depth zero. Example: `<!DOCTYPE d [<!ENTITY e "a>b">]>` ends at
    // its last '>'. An unterminated declaration gives -1.
    int depth = 0;
    QChar quote;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(']')) {
            --depth;
        } else if (c == QLatin1Char('>') && depth == 0) {
            return pos + 1;
        }
    }
    return -1;
}

// The end of markup that is not an element tag at `pos`, or -1.
int otherMarkupEnd(const QString& text, int pos)
{
    const auto after = [&](const char* opening, const char* closing) {
        // The search for the closing string starts after the opening one, so "<!-->" is not taken
        // as closed by its own dashes.
        const int at = text.indexOf(QLatin1String(closing), pos + int(qstrlen(opening)));
        return at < 0 ? -1 : at + int(qstrlen(closing));
    };
    if (text.midRef(pos, 4) == QLatin1String("<!--"))
        return after("<!--", "-->");
    if (text.midRef(pos, 9) == QLatin1String("<![CDATA["))
        return after("<![CDATA[", "]]>");
    if (text.midRef(pos, 2) == QLatin1String("<?"))
        return after("<?", "?>");
    // Anything else starting with "<!" is taken as a document type declaration.
    return doctypeEnd(text, pos);
}

} // namespace

bool XmlMarkup::scanStartTag(const QString& text, int* pos, QVector<int>* open)
{
    MarkupElement element;
    element.start = *pos;
    element.nameEnd = nameEnd(text, *pos + 1);
    element.name = text.mid(*pos + 1, element.nameEnd - *pos - 1);
    // The parent is the innermost element still open.
    element.parent = open->isEmpty() ? -1 : open->last();
    int at = element.nameEnd;
    for (;;) {
        at = skipBlanks(text, at);
        if (at >= text.size())
            return false;
        if (text.at(at) == QLatin1Char('>') || text.midRef(at, 2) == QLatin1String("/>"))
            break;
        MarkupAttribute attribute;
        attribute.nameStart = at;
        const int end = nameEnd(text, at);
        attribute.name = text.mid(at, end - at);
        at = skipBlanks(text, end);
        if (at >= text.size() || text.at(at) != QLatin1Char('='))
            return false;
        at = skipBlanks(text, at + 1);
        if (at >= text.size())
            return false;
        // The quote is whichever character follows '=', and the value runs to that character's
        // next occurrence.
        attribute.quote = text.at(at);
        attribute.valueStart = at + 1;
        attribute.valueEnd = text.indexOf(attribute.quote, attribute.valueStart);
        if (attribute.valueEnd < 0)
            return false;
        element.attributes.append(attribute);
        at = attribute.valueEnd + 1;
    }
    element.selfClosing = text.at(at) == QLatin1Char('/');
    element.startTagEnd = at + (element.selfClosing ? 2 : 1);
    if (element.selfClosing)
        element.endTagStart = element.end = element.startTagEnd;
    // The index is taken before the append, so it is the new element's position.
    const int index = m_elements.size();
    if (element.parent >= 0)
        m_elements[element.parent].children.append(index);
    m_elements.append(element);
    if (!element.selfClosing)
        open->append(index);
    *pos = m_elements.last().startTagEnd;
    return true;
}

// Error positions count UTF-16 characters from the start of the text.
bool XmlMarkup::scan(const QString& text, QString* error)
{
    m_elements.clear();
    QVector<int> open;
    int pos = 0;
    const auto fail = [&](const char* what) {
        *error = QStringLiteral("cannot follow the markup at character %1: %2").arg(pos).arg(QLatin1String(what));
        return false;
    };
    // Character data between tags is skipped by jumping to the next '<'.
    while ((pos = text.indexOf(QLatin1Char('<'), pos)) >= 0) {
        const QChar next = pos + 1 < text.size() ? text.at(pos + 1) : QChar();
        if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
            const int end = otherMarkupEnd(text, pos);
            if (end < 0)
                return fail("unterminated markup");
            pos = end;
        } else if (next == QLatin1Char('/')) {
            // The end tag closes whichever element opened last; its name is not read.
            const int end = text.indexOf(QLatin1Char('>'), pos);
            if (open.isEmpty() || end < 0)
                return fail("an end tag without its start");
            MarkupElement& element = m_elements[open.takeLast()];
            element.endTagStart = pos;
            element.end = pos = end + 1;
        } else if (!scanStartTag(text, &pos, &open)) {
            return fail("an unterminated start tag");
        }
    }
    // Text with no element, or with elements still open at its end, is refused. Further top-level
    // elements after the first are accepted, and root() returns the first.
    if (m_elements.isEmpty() || !open.isEmpty())
        return fail("no complete root element");
    return true;
}

QVector<int> XmlMarkup::childrenNamed(const MarkupElement& parent, const QString& name) const
{
    QVector<int> found;
    for (int child : parent.children) {
        if (m_elements.at(child).name == name)
            found.append(child);
    }
    return found;
}

QVector<ContentPiece> XmlMarkup::content(const QString& text, const MarkupElement& element) const
{
    QVector<ContentPiece> pieces;
    int pos = element.startTagEnd;
    while (pos < element.endTagStart) {
        if (text.at(pos) != QLatin1Char('<')) {
            const int next = text.indexOf(QLatin1Char('<'), pos);
            const int end = next < 0 || next > element.endTagStart ? element.endTagStart : next;
            pieces.append({ContentPiece::Text, pos, end});
            pos = end;
            continue;
        }
        const int end = otherMarkupEnd(text, pos);
        const bool cdata = text.midRef(pos, 9) == QLatin1String("<![CDATA[");
        // Markup that does not open a CDATA section counts as Other, whether it is a comment or a
        // processing instruction.
        pieces.append({cdata ? ContentPiece::CData : ContentPiece::Other, pos, end});
        pos = end;
    }
    return pieces;
}

} // namespace orvex::editing
