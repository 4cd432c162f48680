// orvexcfg defaults: a new document holding every schema default.

#include "Cli.h"
#include "Documents.h"

#include <orvex/DocumentEditor.h>
#include <orvex/FieldText.h>
#include <orvex/FileReplacement.h>
#include <orvex/Paths.h>
#include <orvex/Reflection.h>

namespace orvexcfg {

using namespace orvex::reflect;

namespace {

void fillWithDefaults(Element& element, bool all)
{
    element.ResetToDefault();
    const ClassInfo& info = classOf(element);
    if (orvex::isChoice(info))
        return; // no branch is chosen for the user
    for (int i = 0; i < orvex::fieldCount(info); ++i) {
        const FieldInfo& field = orvex::fieldAt(info, i);
        if (orvex::fieldKind(field) == FieldKind::Element && (orvex::fieldIsRequired(field) || all))
            fillWithDefaults(child(element, i), all);
        else if (orvex::fieldKind(field) == FieldKind::ElementList && all)
            fillWithDefaults(appendItem(element, i), all);
    }
}

// The paths of the required numbers and texts that have no default. Written
// unset, they would read as 0 or as an empty text, values like any other.
QStringList valuesToFillIn(const Element& root)
{
    QStringList paths;
    orvex::forEachElementWithPath(root, orvex::WalkChildren::Present, [&](const Element& element, const QString& path) {
        const ClassInfo& info = classOf(element);
        for (int i = 0; i < orvex::fieldCount(info); ++i) {
            const FieldInfo& field = orvex::fieldAt(info, i);
            const bool readsAsAValue = orvex::fieldKind(field) == FieldKind::Int ||
                                       orvex::fieldKind(field) == FieldKind::UInt ||
                                       orvex::fieldKind(field) == FieldKind::String;
            if (readsAsAValue && orvex::fieldIsRequired(field) && orvex::fieldtext::defaultText(field).isNull() &&
                !isSet(element, i))
                paths.append(orvex::joinPath(path, orvex::fieldStep(field)));
        }
    });
    return paths;
}

// The document of every default, where the values a new workstation must
// be given are absent, so that check and the XSD ask for each of them.
QByteArray startingDocument(const orvex::MachineConfiguration& root)
{
    orvex::DocumentEditor editor;
    editor.setRefusesNewFindings(false); // the values left to fill in are what it is for
    if (!editor.open(orvex::writeDocument(root, Form::Xml)))
        throw UsageError{editor.errorString()};
    for (const QString& path : valuesToFillIn(root)) {
        if (!editor.unset(path))
            throw UsageError{QStringLiteral("%1: %2").arg(path, editor.errorString())};
    }
    return editor.bytes();
}

int runDefaults(const Arguments& arguments)
{
    orvex::MachineConfiguration root;
    const bool all = arguments.has(QStringLiteral("--all"));
    fillWithDefaults(root, all);
    const QByteArray data = all ? startingDocument(root) : orvex::writeDocument(root, Form::Xml);
    if (!arguments.values.contains(QStringLiteral("--output"))) {
        out() << QString::fromUtf8(data);
        return ExitClean;
    }
    const QString output = arguments.value(QStringLiteral("--output"));
    QString error;
    if (!orvex::replaceFile(output, data, &error))
        throw UsageError{QStringLiteral("%1: %2").arg(output, error)};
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
