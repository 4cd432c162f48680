#pragma once

// Element classes for shapes that the schema does not use yet, generated from
// tests/schema/probe.toml like every other class:
//   Probe:     Count (uint, required), ProbeItem (list of ProbeItem, optional)
//   ProbeItem: ProbePart (list, required)
//   ProbePart: Flag (bool, optional)

#include <orvex/Probe.h>
#include <orvex/ProbeItem.h>
#include <orvex/ProbePart.h>

namespace testclasses {

using orvex::Probe;
using orvex::ProbeItem;
using orvex::ProbePart;

// A ProbeItem with one part: it has data.
inline ProbeItem completeProbeItem()
{
    ProbePart part;
    part.SetFlag(true);
    ProbeItem item;
    item.AppendProbePart(part);
    return item;
}

// A ProbeItem whose required list was taken but left empty: it passes Check
// and has no data.
inline ProbeItem emptyProbeItem()
{
    ProbeItem item;
    item.GetProbePart();
    return item;
}

} // namespace testclasses
