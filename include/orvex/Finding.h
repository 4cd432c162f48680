#pragma once

// A finding of the library as a value: what rule a document or a tree breaks,
// where, with the text as written and what it reads as. Setters, appends, the
// readers of every form, Check and the document functions report each one
// to the tree's logger as text, exactly as before, and, when that logger is a
// FindingSink, as a Finding too. A consumer that needs a fact takes it from a
// member; nothing needs to take a message apart.

#include <VANTEL/Logger.h>
#include <orvex/Export.h>

#include <QString>

namespace orvex {

namespace detail {
struct SinkAccess;
}

// What a finding is about. Each rule has a stable name (ruleName) that
// reports and machine-readable output may rely on.
enum class Rule : quint8 {
    ValueOutOfRange,      // "value-out-of-range": a value its field's rule refuses
    NotAKey,              // "not-a-key": an enumeration text that is no key
    RequiredMissing,      // "required-missing": a required value or element is absent
    LenientText,          // "lenient-text": a text read as something else than it says
    UnknownName,          // "unknown-name": an element or attribute unknown at its place
    MisplacedName,        // "misplaced-name": a name the schema knows, in another place
    Repeat,               // "repeat": a field, single element or choice branch given again
    StrayText,            // "stray-text": text between the children of an element
    NotWellFormed,        // "not-well-formed": the bytes are not a configuration document
    ListItemIncomplete,   // "list-item-incomplete": a list item without its required values
    ChoiceNotInitialised, // "choice-not-initialised": a mandatory choice holds no branch
    BinaryRecordDamaged,  // "binary-record-damaged": a binary record that does not add up
    TextNotCarried,       // "text-not-carried": a text XML cannot carry
    NotWritten,           // "not-written": a document could not be written
    NotReadable,          // "not-readable": a document that cannot be opened
};

// The rule's stable name, as listed above.
ORVEX_EXPORT QString ruleName(Rule rule);

enum class Severity : quint8 { Error, Warning };

// "error" or "warning".
ORVEX_EXPORT QString severityName(Severity severity);

struct ORVEX_EXPORT Finding
{
    Rule rule = Rule::ValueOutOfRange;
    Severity severity = Severity::Error;

    // The element: its class name ("Logging") and its path from the root
    // ("Applications/Basic/Logging", list items as "Tracker[2]", from 1);
    // the path is empty for the root and where it is not known (a setter
    // called on an element of its own).
    QString className;
    QString path;
    // The field by its XML name and its index in the class's fields, or the
    // unknown name; empty and -1 for the element itself.
    QString field;
    int fieldIndex = -1;
    bool attribute = false;
    int item = 0; // the item of a list field, from 1; 0 when the finding is not about one

    // Where the text stands, from 1; 0 when unknown (a tree, a binary form).
    qint64 line = 0;
    qint64 column = 0;

    QString written;     // the text as written; null when there is none
    QString readsAs;     // what the library made of it; null when it made nothing
    QString allowed;     // what the field takes: "0..360", "QPSQL | QOCI"; null when anything
    QString defaultText; // a missing value's default; null when it has none
    QString meant;       // the name meant by an unknown or misplaced one; null when none is close

    // The library's text: what a logger receives for it, or, for what only
    // a FindingSink learns, the reader's own description.
    QString message;

    // The path of what the finding is about: the element's path, then the
    // field ("@name" for an attribute) and the item ("Tracker[2]").
    QString fullPath() const;
};

// Words a finding for a person from its members, in one style for every
// rule, to follow what it is about (fullPath): "400 is outside 0..360",
// "'qpsql' is not one of QPSQL | QOCI (keys are case-sensitive)",
// "required (its default is "Report\Temp")". Names are the schema's XML
// names; nothing of the library's internals shows.
ORVEX_EXPORT QString describe(const Finding& finding);

// A logger that also takes each finding as a value. Give it to a tree as its
// logger (SetLogger): Log keeps receiving every text at its level, as any
// logger does, and found receives the finding behind it, plus what only a
// reader notes (lenient texts, unknown names, repeats, stray text), which a
// plain Logger never sees.
class ORVEX_EXPORT FindingSink : public VANTEL::Logger
{
public:
    ~FindingSink() override;
    virtual void found(const Finding& finding) = 0;

private:
    friend struct detail::SinkAccess;
    // What the library is doing for this sink (a read, a check), which
    // knows where a finding stands; null between them.
    void* m_place = nullptr;
};

} // namespace orvex
