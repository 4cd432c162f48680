// orvexcfg convert: between the XML document, the tagged record and the compact form.

#include "Cli.h"
#include "Documents.h"

namespace orvexcfg {

namespace {

int runConvert(const Arguments& arguments)
{
    const QString input = arguments.positional.at(0);
    const QString output = arguments.positional.at(1);
    Form to = output.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ? Form::Xml : Form::Binary;
    if (arguments.values.contains(QStringLiteral("--to")))
        to = formFromName(arguments.value(QStringLiteral("--to")));
    const Document document = loadDocument(input);
    saveDocument(*document.root, output, to);
    err() << input << " (" << formName(document.form) << ") -> " << output << " (" << formName(to) << ")\n";
    return ExitClean;
}

} // namespace

const Command convertCommand{
    "convert",
    "IN OUT",
    2,
    2,
    {{"--to", "xml|binary|compact", "The output form; by default xml when OUT ends in .xml, else binary."}},
    "Converts between the XML document, the tagged binary record and the compact\n"
    "form. The input form is recognised from its content. OUT is written\n"
    "atomically.",
    runConvert};

} // namespace orvexcfg
