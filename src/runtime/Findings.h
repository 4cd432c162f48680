#pragma once

// How an element reports a finding (a value its rule refuses, an incomplete
// child, a text a reader had to replace): the one place where the validation
// flag decides between a warning, a logged error and an exception, and where
// a FindingSink receives the finding as a value.

#include <VANTEL/IVTObject.h>
#include <orvex/Finding.h>

#include <utility>

namespace orvex {
class Element;
}

namespace orvex::detail {

class ReadState;

// Whether a finding leaves the call when validation is on, or is only logged.
enum class WithValidation { Raise, LogOnly };

// Where the library stands while it reads or checks a tree for a sink: it
// fills in a finding's path and position.
class FindingPlace
{
public:
    virtual void place(Finding& finding) const = 0;
    // The XML read this place is, or null.
    virtual ReadState* read() { return nullptr; }

protected:
    ~FindingPlace() = default;
};

struct SinkAccess
{
    static FindingPlace* place(const FindingSink& sink) { return static_cast<FindingPlace*>(sink.m_place); }
    static void setPlace(FindingSink& sink, FindingPlace* place) { sink.m_place = place; }
};

// Tells `sink`, while it lives, where the library stands; the place before
// comes back after it.
class PlaceScope
{
public:
    PlaceScope(FindingSink& sink, FindingPlace& place) : m_sink(sink), m_previous(SinkAccess::place(sink))
    {
        SinkAccess::setPlace(sink, &place);
    }
    ~PlaceScope() { SinkAccess::setPlace(m_sink, m_previous); }
    PlaceScope(const PlaceScope&) = delete;
    PlaceScope& operator=(const PlaceScope&) = delete;

private:
    FindingSink& m_sink;
    FindingPlace* m_previous;
};

// The object's logger when it takes findings, else null.
FindingSink* findingSinkOf(const VANTEL::IVTObject& object);

// What a finding about `field` of `element` (-1: the element itself) says of
// the field: the class, the field's name, what it takes, its default and,
// when it is set, its value's text.
Finding findingAbout(const Element& element, Rule rule, int field);

// Gives `finding` to `sink`, placed where the library stands.
void emitFinding(FindingSink& sink, Finding finding);

// Logs (a warning with validation off, else an error) and raises as `then`
// says, without a value for a sink.
void reportFinding(const VANTEL::IVTObject& object, VANTEL::VTException& e, WithValidation then);

// The same, and a sink receives the finding `facts()` gives, with the
// message and the severity that the logger gets. Nothing of it is built
// while nobody takes findings.
template <class Facts>
void reportFinding(const VANTEL::IVTObject& object, VANTEL::VTException& e, WithValidation then, Facts&& facts)
{
    if (FindingSink* sink = findingSinkOf(object)) {
        Finding finding = std::forward<Facts>(facts)();
        finding.severity = object.GetValidate() ? Severity::Error : Severity::Warning;
        finding.message = e.GetMessage();
        emitFinding(*sink, std::move(finding));
    }
    reportFinding(object, e, then);
}

// An error logged, and raised when `raise` says so, with its finding.
template <class Facts>
void reportError(const VANTEL::IVTObject& object, VANTEL::VTException& e, bool raise, Facts&& facts)
{
    if (FindingSink* sink = findingSinkOf(object)) {
        Finding finding = std::forward<Facts>(facts)();
        finding.severity = Severity::Error;
        finding.message = e.GetMessage();
        emitFinding(*sink, std::move(finding));
    }
    object.TraceOrThrow(VANTEL::ERROR, e, raise, true);
}

} // namespace orvex::detail
