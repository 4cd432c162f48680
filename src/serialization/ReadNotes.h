#pragma once

// The XML reader's side of a read for a FindingSink: which elements it is in
// (their paths and where they start), which fields each has given so far, and
// the findings it makes about names, repeats and texts. Nothing here runs
// unless the tree's logger takes findings.

#include <orvex/Finding.h>
#include <runtime/Descriptors.h>

#include "../runtime/Findings.h"

#include <QHash>
#include <vector>

class QXmlStreamReader;

namespace orvex::detail {

class ReadState : public FindingPlace
{
public:
    explicit ReadState(FindingSink& sink) : m_sink(sink) {}

    // The state of a read that `sink` is told of and that has not started, or null.
    static ReadState* waitingFor(const FindingSink& sink);
    // The read of a document through `reader` starts and ends.
    void begin(const QXmlStreamReader& reader) { m_reader = &reader; }
    void end() { m_reader = nullptr; }
    bool reading() const { return m_reader != nullptr; }

    // The reader stands on the start tag of an element of class `info`:
    // enters it and notes the attributes the class does not have.
    void enterElement(const ClassInfo& info);
    void leaveElement();
    // The element about to be entered is item `item` (from 0) of a list.
    void nextIsItem(int item) { m_nextItem = item; }

    // The reader stands on the start tag of a child the current element does not know.
    void noteUnknownElement();
    // The reader stands on the start tag of field `field` of the current
    // element; notes it when the element has given the field before (lists
    // excepted), and when the field is an attribute.
    void noteFieldElement(int field);
    // The reader stands on the start tag of scalar or string list field
    // `field`: its text, read as GetTextValue reads it, noting the attributes
    // and elements it holds, which a value has none of.
    QString readFieldText(const FieldInfo& field, QXmlStreamReader& reader);
    // The reader stands on text between the children of the current element.
    void noteStrayText();
    // A value's text that is not the written text of what it reads as.
    void noteText(const FieldInfo& field, int index, qint64 line, qint64 column, const QString& text,
                  const QString& why, const QString& readsAs);
    // The text of the scalar field being read, for a setter's finding on it.
    void readingText(const QString& text) { m_text = text; }

    // Where each element read starts, by path.
    struct Position
    {
        qint64 line;
        qint64 column;
    };
    const QHash<QString, Position>& starts() const { return m_startOf; }

    void place(Finding& finding) const override;
    ReadState* read() override { return this; }

private:
    struct Frame
    {
        const ClassInfo* info;
        int pathLength;       // of the path before this element's step
        qint64 firstLine[64]; // by field index; 0 while not given
    };

    Finding note(Rule rule, const QString& field, bool attribute) const;
    void tell(Finding finding) { m_sink.found(finding); }

    FindingSink& m_sink;
    const QXmlStreamReader* m_reader = nullptr;
    std::vector<Frame> m_frames;
    QString m_path;     // of the element being read; empty at the root
    QString m_lastLeft; // the step of the element left last
    QString m_text;
    int m_nextItem = -1;
    QHash<QString, Position> m_startOf;
};

} // namespace orvex::detail
