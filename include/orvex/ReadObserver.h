#pragma once

// Where the XML reader had to interpret a document. The reader stays lenient
// (stored files rely on it) and its logger reports stay as they are; a program
// that wants to know every place where the text was not what a writer would
// have written watches a read through a ReadObserver.

#include <orvex/Export.h>

#include <QString>

#include <memory>

namespace orvex {

// One place where the reader had to interpret the text.
struct ReadNote
{
    enum class Kind {
        Text,             // a value's text is not the written text of what it reads as
        UnknownElement,   // an element the schema does not know at that place
        MisplacedElement, // an element the schema knows, but in another parent
        UnknownAttribute, // an attribute the element does not have
        Repeat,           // a field or single child element given a second time
        StrayText,        // text in an element that holds elements only
    };

    Kind kind;
    qint64 line;            // from 1
    qint64 column;          // from 0, as the XML reader counts
    QString name;           // the element or attribute the note is about
    QString message;        // what the reader made of it, for people
    bool attribute = false; // `name` is an attribute of the element being read
};

// Receives what the reader notes, and where it stands: every element it reads
// is announced on its start tag and closed on its end, so an observer can
// follow the path of each note.
class ORVEX_EXPORT ReadObserver
{
public:
    virtual ~ReadObserver();

    // The reader starts on element `name`, whose start tag ends at `line` and
    // `column` (counted as in ReadNote); `item` is its index in a list of elements from 0, or -1 when
    // the element is not a list item.
    virtual void enterElement(const QString& name, int item, qint64 line, qint64 column);
    // The reader has finished the element last entered.
    virtual void leaveElement();
    virtual void noted(const ReadNote& note) = 0;
};

// Every XML read on this thread, while the scope lives, reports to `observer`.
// Scopes nest; the innermost one is watched.
class ORVEX_EXPORT ObservedRead
{
public:
    explicit ObservedRead(ReadObserver& observer);
    ~ObservedRead();
    ObservedRead(const ObservedRead&) = delete;
    ObservedRead& operator=(const ObservedRead&) = delete;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace orvex
