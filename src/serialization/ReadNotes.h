#pragma once

// The XML reader's side of an observed read: which elements it is in, which
// fields each has given so far, and the notes it makes about names, repeats
// and texts. Nothing here runs unless a ReadObserver watches the read.

#include <orvex/ReadObserver.h>
#include <orvex/detail/Descriptors.h>

#include <vector>

class QXmlStreamReader;

namespace orvex {

struct ObservedRead::State
{
    // One element being read: where each of its fields was first given.
    struct Frame
    {
        const detail::ClassInfo* info;
        qint64 firstLine[64]; // by field index; 0 while not given
    };

    explicit State(ReadObserver& watcher) : observer(watcher) {}

    ReadObserver& observer;
    State* outer = nullptr;
    std::vector<Frame> frames;
    int nextItem = -1; // the list index of the element about to be read
};

namespace detail {

// The read being watched on this thread, or null.
ObservedRead::State* observedRead();

// The reader stands on the start tag of an element of class `info`: announces
// it and notes the attributes the class does not have.
void enterObservedElement(ObservedRead::State& state, const ClassInfo& info, const QXmlStreamReader& reader);
void leaveObservedElement(ObservedRead::State& state);

// The reader stands on the start tag of a child the current element does not know.
void noteUnknownElement(ObservedRead::State& state, const QXmlStreamReader& reader);
// The reader stands on the start tag of field `field` of the current element;
// notes it when the element has given the field before (lists excepted), and
// when the field is an attribute.
void noteFieldElement(ObservedRead::State& state, int field, const QXmlStreamReader& reader);
// The reader stands on the start tag of scalar or string list field `field`:
// its text, read as GetTextValue reads it, noting the attributes and elements
// it holds, which a value has none of.
QString readFieldText(ObservedRead::State& state, const QString& field, QXmlStreamReader& reader);
// The reader stands on text between the children of the current element.
void noteStrayText(ObservedRead::State& state, const QXmlStreamReader& reader);
// A value's text that is not the written text of what it reads as.
void noteText(ObservedRead::State& state, const QString& name, bool attribute, qint64 line, qint64 column,
              const QString& why);

} // namespace detail
} // namespace orvex
