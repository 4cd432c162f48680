// orvexcfg convert: between the XML document, the tagged record and the compact form.

#include "Cli.h"
#include "Documents.h"

namespace orvexcfg {

int runConvert(const QStringList& args)
{
    const Arguments arguments = parseArguments(args, {}, {QStringLiteral("--to")}, 2, 2);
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

} // namespace orvexcfg
