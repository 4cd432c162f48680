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

} // namespace

int runDefaults(const QStringList& args)
{
    const Arguments arguments = parseArguments(args, {QStringLiteral("--all")}, {QStringLiteral("--output")}, 0, 0);
    orvex::MachineConfiguration root;
    fillWithDefaults(root, arguments.has(QStringLiteral("--all")));
    if (arguments.values.contains(QStringLiteral("--output")))
        saveDocument(root, arguments.value(QStringLiteral("--output")), Form::Xml);
    else
        out() << QString::fromUtf8(orvex::writeDocument(root, Form::Xml));
    return ExitClean;
}

} // namespace orvexcfg
