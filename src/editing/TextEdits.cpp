/*
 * Works out, for each kind of edit, which characters of the document to replace and with what, so
 * that an edit follows the file's own line end, indentation and nearby comments. A TextEdits keeps
 * references to the text and to the XmlMarkup scanned from it, so both must outlive it, and every
 * change is computed against the text as it was scanned. The constructor learns the line end and
 * one indentation unit once. indentBefore, endOfLineAfter and childIndent then place new lines
 * relative to existing ones. escapedValue produces the escaped strings that the replace and insert
 * methods take, and each method returns a TextChange without touching the text.
 */
#include "TextEdits.h"

namespace orvex::editing {
namespace {

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// An empty range counts as blank; used to tell layout whitespace apart from a value.
bool isBlankText(const QStringRef& text)
{
    for (QChar c : text) {
        if (!isSpaceOrTab(c) && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            return false;
    }
    return true;
}

// One reference or character, as the writer puts it.
QString escapedCharacter(uint c, QChar quote)
{
    // An empty result means the character needs no markup escape, and escapedValue then chooses
    // between the literal character and a numeric reference. Example: '\'' stays literal in a
    // value quoted with '"' but becomes &apos; in one quoted with '\''.
    switch (c) {
    case '&':
        return QStringLiteral("&amp;");
    case '<':
        return QStringLiteral("&lt;");
    case '>':
        return QStringLiteral("&gt;");
    case '"':
        return QStringLiteral("&quot;");
    case '\r':
        return QStringLiteral("&#13;"); // a reader gives back a bare carriage return as a line feed
    case '\'':
        return quote == QLatin1Char('\'') ? QStringLiteral("&apos;") : QStringLiteral("'");
    case '\n':
    case '\t':
        // In an attribute a reader turns a line feed or tab into a space.
        return quote.isNull() ? QString(QChar(c)) : QStringLiteral("&#%1;").arg(c);
    default:
        // Every other character, including one beyond the BMP, is left to escapedValue's encoding
        // check.
        return QString();
    }
}

// The document's line end, as its first line ends: CR LF, LF or CR alone.
QString lineEndOf(const QString& text)
{
    // Only the first line break found counts. A CR as the very last character gives CR alone.
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            return QStringLiteral("\n");
        if (text.at(i) == QLatin1Char('\r'))
            return i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? QStringLiteral("\r\n")
                                                                              : QStringLiteral("\r");
    }
    // A text with no line break at all gets LF.
    return QStringLiteral("\n");
}

} // namespace

// Walks UTF-16 units and joins a valid surrogate pair into one code point, so that carries() and
// the decimal reference see the whole character; a lone surrogate goes on as its own value. Markup
// escapes come first, then a reference for what the encoding lacks. Example: é (233) in an
// encoding without it becomes &#233;.
QString escapedValue(const QString& value, const TextEncoding& encoding, QChar quote)
{
    QString escaped;
    // Escaping only lengthens the value, so its size is a lower bound.
    escaped.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        uint c = value.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(value.at(i), value.at(i + 1));
            ++i;
        }
        const QString reference = escapedCharacter(c, quote);
        if (!reference.isEmpty())
            escaped += reference;
        else if (!encoding.carries(c))
            escaped += QStringLiteral("&#%1;").arg(c);
        else
            escaped += QString::fromUcs4(&c, 1);
    }
    return escaped;
}

TextEdits::TextEdits(const QString& text, const XmlMarkup& markup) : m_text(text), m_markup(markup)
{
    m_lineEnd = lineEndOf(text);
    // Four spaces is the default when no parent and first child show a usable pair of
    // indentations.
    m_unit = QStringLiteral("    ");
    // One level of indentation: the first child line indented deeper than its parent's.
    for (int i = 0; i < markup.size(); ++i) {
        const MarkupElement& parent = markup.at(i);
        if (parent.children.isEmpty())
            continue;
        const QString outer = indentBefore(parent.start);
        const QString inner = indentBefore(markup.at(parent.children.first()).start);
        // Example: a parent indented by two spaces with a first child indented by six gives a unit
        // of four spaces. A null indentation (the tag does not start its line) or a child that
        // does not extend the parent's prefix, such as tabs under spaces, is skipped and the next
        // parent is tried.
        if (!outer.isNull() && !inner.isNull() && inner.size() > outer.size() && inner.startsWith(outer)) {
            m_unit = inner.mid(outer.size());
            break;
        }
    }
}

QString TextEdits::indentBefore(int pos) const
{
    // Example: in "a\n  <b" with pos at '<' the result is two spaces. In "a <b" the blank follows
    // 'a', so the result is null. At the start of the text the result is empty.
    int start = pos;
    while (start > 0 && isSpaceOrTab(m_text.at(start - 1)))
        --start;
    if (start > 0 && m_text.at(start - 1) != QLatin1Char('\n') && m_text.at(start - 1) != QLatin1Char('\r'))
        return QString();
    return m_text.mid(start, pos - start) + QLatin1String(""); // empty, not null, at a line start
}

// Skips blanks and one-line comments after pos. When only those stand before the line end, it
// returns the position of that CR, LF or text end, so an insertion lands after trailing comments.
// When anything else follows, it returns pos unchanged.
int TextEdits::endOfLineAfter(int pos) const
{
    int at = pos;
    for (;;) {
        while (at < m_text.size() && isSpaceOrTab(m_text.at(at)))
            ++at;
        if (m_text.midRef(at, 4) != QLatin1String("<!--"))
            break;
        // With no "-->" at all, close is -1, the feed loop does not run, and the check below stops
        // the scan.
        const int close = m_text.indexOf(QLatin1String("-->"), at);
        int feed = at;
        // Looks for a line break between the comment's start and its close.
        while (feed < close && m_text.at(feed) != QLatin1Char('\n') && m_text.at(feed) != QLatin1Char('\r'))
            ++feed;
        if (close < 0 || feed < close)
            break; // a comment that runs on over lines stays after the insertion
        at = close + 3;
    }
    if (at >= m_text.size() || m_text.at(at) == QLatin1Char('\n') || m_text.at(at) == QLatin1Char('\r'))
        return at;
    return pos;
}

QString TextEdits::childIndent(const MarkupElement& parent) const
{
    // With children, a new first child takes the current first child's indentation, which may be
    // null.
    if (!parent.children.isEmpty())
        return indentBefore(m_markup.at(parent.children.first()).start);
    const QString outer = indentBefore(parent.start);
    // Without children, the child takes the parent's indentation plus one unit, or null when the
    // parent does not start its line.
    return outer.isNull() ? QString() : outer + m_unit;
}

TextChange TextEdits::replaceText(const MarkupElement& element, const QString& escaped, const QString& raw) const
{
    if (element.selfClosing) {
        // startTagEnd - 2 is the '/' of "/>". Moving back over blanks drops them too, so "<a />"
        // becomes "<a>value</a>".
        int slash = element.startTagEnd - 2;
        while (isSpaceOrTab(m_text.at(slash - 1)))
            --slash;
        return {slash, element.startTagEnd, QStringLiteral(">%1</%2>").arg(escaped, element.name)};
    }
    // Relies on content(), which is meant only for an element without children.
    const QVector<ContentPiece> pieces = m_markup.content(m_text, element);
    const bool onlyCData = pieces.size() == 1 && pieces.first().kind == ContentPiece::CData;
    // A reader gives a carriage return in CDATA back as a line feed: such a
    // value is written as the writer writes it, with a reference.
    if (onlyCData && !raw.contains(QLatin1String("]]>")) && !raw.contains(QLatin1Char('\r')))
        return {element.startTagEnd, element.endTagStart, QStringLiteral("<![CDATA[%1]]>").arg(raw)};
    // Comments and processing instructions inside the element stay; the value
    // takes the place of its first non-blank piece and the other pieces go.
    int valuePiece = -1;
    // Finds the first text or CDATA piece with anything but whitespace.
    for (int i = 0; i < pieces.size() && valuePiece < 0; ++i) {
        const ContentPiece& piece = pieces.at(i);
        if (piece.kind != ContentPiece::Other && !isBlankText(m_text.midRef(piece.start, piece.end - piece.start)))
            valuePiece = i;
    }
    // With no such piece, the value goes in front of the kept comments, and blank text pieces are
    // dropped. Example: "<a> <!--c--> </a>" becomes "<a>v<!--c--></a>".
    QString content = valuePiece < 0 ? escaped : QString();
    for (int i = 0; i < pieces.size(); ++i) {
        const ContentPiece& piece = pieces.at(i);
        if (piece.kind == ContentPiece::Other)
            content += m_text.midRef(piece.start, piece.end - piece.start);
        else if (i == valuePiece)
            content += escaped;
    }
    return {element.startTagEnd, element.endTagStart, content};
}

TextChange TextEdits::replaceAttribute(const MarkupAttribute& attribute, const QString& escaped) const
{
    // The range lies between the quotes, so `escaped` must already be escaped for this attribute's
    // own quote.
    return {attribute.valueStart, attribute.valueEnd, escaped};
}

TextChange TextEdits::insertAttribute(const MarkupElement& element, const MarkupAttribute* after, const QString& name,
                                      const std::function<QString(QChar)>& escaped) const
{
    // Follows the quote of the element's first attribute, or '"' when it has none.
    const QChar quote = element.attributes.isEmpty() ? QLatin1Char('"') : element.attributes.first().quote;
    // after->valueEnd + 1 is just past its closing quote. Without `after`, the new attribute goes
    // right after the name and comes first.
    const int at = after ? after->valueEnd + 1 : element.nameEnd;
    // `escaped` is called with the chosen quote, so that character gets its reference inside the
    // value.
    return {at, at, QStringLiteral(" %1=%2%3%2").arg(name, quote, escaped(quote))};
}

TextChange TextEdits::removeAttribute(const MarkupAttribute& attribute) const
{
    // Takes the blanks and line breaks before the name along with the attribute. Example: removing
    // a from `<e a="1" b="2">` leaves `<e b="2">`.
    int start = attribute.nameStart;
    while (start > 0 && (isSpaceOrTab(m_text.at(start - 1)) || m_text.at(start - 1) == QLatin1Char('\n') ||
                         m_text.at(start - 1) == QLatin1Char('\r')))
        --start;
    return {start, attribute.valueEnd + 1, QString()};
}

TextChange TextEdits::removeElement(const MarkupElement& element) const
{
    // When the element stands alone on its line, the change runs from the line's indentation
    // through its line end, CR LF counted as one, so no blank line is left behind. Otherwise only
    // the element's own characters go.
    const QString indent = indentBefore(element.start);
    int end = element.end;
    while (end < m_text.size() && isSpaceOrTab(m_text.at(end)))
        ++end;
    const bool lineEnds =
        end >= m_text.size() || m_text.at(end) == QLatin1Char('\n') || m_text.at(end) == QLatin1Char('\r');
    if (indent.isNull() || !lineEnds)
        return {element.start, element.end, QString()};
    if (m_text.midRef(end, 2) == QLatin1String("\r\n"))
        end += 2;
    else if (end < m_text.size())
        ++end;
    return {element.start - indent.size(), end, QString()};
}

TextChange TextEdits::insertChild(const MarkupElement& parent, const MarkupElement* after,
                                  const MarkupBuilder& build) const
{
    // The parent's indentation, used for the closing tag when the parent's content is laid out
    // afresh.
    const QString outer = indentBefore(parent.start);
    if (after) {
        const QString indent = indentBefore(after->start);
        // `after` shares its line with other content, so the new element follows it directly, and
        // build gets null layout values.
        if (indent.isNull())
            return {after->end, after->end, build(QString(), QString(), QString())};
        // The insertion goes past any comments trailing after's line, then starts a new line at
        // after's indentation.
        const int at = endOfLineAfter(after->end);
        return {at, at, m_lineEnd + indent + build(indent, m_unit, m_lineEnd)};
    }
    const QString indent = childIndent(parent);
    // The parent or its children do not start their lines, so the markup goes in without layout as
    // the first child.
    if (indent.isNull() || outer.isNull()) {
        const QString markup = build(QString(), QString(), QString());
        if (parent.selfClosing)
            return {parent.startTagEnd - 2, parent.startTagEnd, QStringLiteral(">%1</%2>").arg(markup, parent.name)};
        return {parent.startTagEnd, parent.startTagEnd, markup};
    }
    // New line, then indentation, then the built markup; build lays out any nested lines itself
    // with the unit and line end.
    const QString markup = m_lineEnd + indent + build(indent, m_unit, m_lineEnd);
    if (parent.selfClosing) {
        int slash = parent.startTagEnd - 2;
        while (isSpaceOrTab(m_text.at(slash - 1)))
            --slash;
        // Example: "  <p/>" with a four-space unit becomes "  <p>", LF, "      <c/>", LF, "
        // </p>".
        return {slash, parent.startTagEnd, QStringLiteral(">%1%2%3</%4>").arg(markup, m_lineEnd, outer, parent.name)};
    }
    // Empty or blank-only content is replaced whole, so the end tag moves to its own line at the
    // parent's indentation.
    if (parent.children.isEmpty() &&
        isBlankText(m_text.midRef(parent.startTagEnd, parent.endTagStart - parent.startTagEnd)))
        return {parent.startTagEnd, parent.endTagStart, markup + m_lineEnd + outer};
    // Otherwise the child goes after the start tag and any comments on its line, before the
    // existing content.
    const int at = endOfLineAfter(parent.startTagEnd);
    return {at, at, markup};
}

} // namespace orvex::editing
