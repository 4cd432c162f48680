// The XML reader on arbitrary text: through the base layer's document reading.

#include "FuzzSupport.h"

namespace {

QString written(const orvex::MachineConfiguration& root)
{
    return root.GetXmlString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    orvex::MachineConfiguration first;
    first.SetXmlString(text); // validation off: reports only, never throws

    const QString once = written(first);
    orvex::MachineConfiguration second;
    fuzz::require(second.SetXmlString(once), "a written document reads back");
    const QString twice = written(second);
    fuzz::require(once == twice, "writing what was read gives the same document");

    orvex::MachineConfiguration third;
    third.SetXmlString(twice);
    fuzz::require(second == third, "a document read twice gives equal trees");
    return 0;
}
