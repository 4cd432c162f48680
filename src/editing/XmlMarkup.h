#pragma once

// Where each element of a document's text stands, to the character: enough
// to change one value or insert one element and leave every other character
// as it was. The document has been read by the library already, so the scan
// trusts it to be well formed and only stops on what it cannot follow.

#include <QString>
#include <QVector>

namespace orvex::editing {

struct MarkupAttribute
{
    QString name;
    int nameStart;
    int valueStart; // after the opening quote
    int valueEnd;   // at the closing quote
    QChar quote;
};

struct MarkupElement
{
    QString name;
    int start = 0;       // at '<'
    int nameEnd = 0;     // after the name in the start tag
    int startTagEnd = 0; // after the start tag's '>'
    int endTagStart = 0; // at the end tag's '<'; startTagEnd for an empty-element tag
    int end = 0;         // after the element
    bool selfClosing = false;
    int parent = -1;
    QVector<int> children;
    QVector<MarkupAttribute> attributes;
};

// A piece of an element's content: character data (with its references),
// a CDATA section, or markup that carries no value (comment, processing
// instruction).
struct ContentPiece
{
    enum Kind { Text, CData, Other } kind;
    int start;
    int end;
};

class XmlMarkup
{
public:
    // Scans `text`; false (with `error`) when it cannot follow the markup.
    bool scan(const QString& text, QString* error);

    const MarkupElement& root() const { return m_elements.first(); }
    const MarkupElement& at(int index) const { return m_elements.at(index); }
    int size() const { return m_elements.size(); }
    int indexOf(const MarkupElement& element) const { return int(&element - m_elements.constData()); }
    // The child elements of `parent` called `name`, in document order.
    QVector<int> childrenNamed(const MarkupElement& parent, const QString& name) const;
    // The pieces between an element's tags; only for an element without children.
    QVector<ContentPiece> content(const QString& text, const MarkupElement& element) const;

private:
    bool scanStartTag(const QString& text, int* pos, QVector<int>* open);
    QVector<MarkupElement> m_elements;
};

} // namespace orvex::editing
