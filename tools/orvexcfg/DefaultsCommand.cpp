// orvexcfg defaults: a new document holding every schema default.

#include "Cli.h"
#include "Documents.h"

#include <orvex/Reflection.h>

namespace orvexcfg {

using namespace orvex::reflect;

namespace {

void fillWithDefaults(ElementBase& element, bool all)
{
    element.ResetToDefault();
    const ClassInfo& info = classOf(element);
    if (info.choice)
        return; // no branch is chosen for the user
    for (int i = 0; i < info.fieldCount; ++i) {
        const FieldInfo& field = info.fields[i];
        if (field.kind == FieldKind::Element && (field.required || all))
            fillWithDefaults(child(element, i), all);
        else if (field.kind == FieldKind::ElementList && all)
            fillWithDefaults(appendItem(element, i), all);
    }
}

int runDefaults(const Arguments& arguments)
{
    orvex::MachineConfiguration root;
    fillWithDefaults(root, arguments.has(QStringLiteral("--all")));
    if (arguments.values.contains(QStringLiteral("--output")))
        saveDocument(root, arguments.value(QStringLiteral("--output")), Form::Xml);
    else
        out() << QString::fromUtf8(orvex::writeDocument(root, Form::Xml));
    return ExitClean;
}

} // namespace

const Command defaultsCommand{
    "defaults",
    "",
    0,
    0,
    {{"--all", nullptr, "Add every optional element and one item of every list."},
     {"--output", "FILE", "Write the document to FILE, atomically, instead of to standard output."}},
    "Writes a new document with every schema default: the required elements with\n"
    "their defaults, a starting point for a new workstation.",
    runDefaults};

} // namespace orvexcfg
