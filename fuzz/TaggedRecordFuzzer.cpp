// The tagged binary reader on arbitrary bytes: version, record length, record.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    orvex::MachineConfiguration first;
    try {
        first.SetBinaryRepresentation(bytes);
    } catch (const VANTEL::VTException&) {
        // A record that does not add up: what was read before stays.
    }

    QByteArray once = first.GetBinaryRepresentation();
    orvex::MachineConfiguration second;
    try {
        fuzz::require(second.SetBinaryRepresentation(once), "a written record reads back");
    } catch (const VANTEL::VTException&) {
        fuzz::fail("a written record reads without a length error");
    }
    QByteArray twice = second.GetBinaryRepresentation();
    fuzz::require(once == twice, "writing what was read gives the same record");

    orvex::MachineConfiguration third;
    third.SetBinaryRepresentation(twice);
    fuzz::require(second == third, "a record read twice gives equal trees");
    return 0;
}
