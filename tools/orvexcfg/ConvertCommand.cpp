// orvexcfg convert: between the XML document, the tagged record and the compact form.

#include "CheckedConversion.h"
#include "Cli.h"
#include "Documents.h"

#include <orvex/FileReplacement.h>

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
    // Nothing is written unless the result reads back as the same document.
    QStringList problems;
    const QByteArray data = convertChecked(*document.root, to, &problems);
    for (const QString& problem : problems)
        out() << input << ": " << problem << '\n';
    if (!problems.isEmpty())
        return ExitFindings;
    QString error;
    if (!orvex::replaceFile(output, data, &error))
        throw UsageError{QStringLiteral("%1: %2").arg(output, error)};
    out() << input << " (" << formName(document.form) << ") -> " << output << " (" << formName(to) << ")\n";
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
    "form. The input form is recognised from its content. The result is read\n"
    "back and compared before OUT is written (atomically); a text XML cannot\n"
    "carry is named by its field and nothing is written.",
    runConvert};

} // namespace orvexcfg
