// orvexcfg convert: between the XML document, the tagged record and the compact form.

#include "CheckedConversion.h"
#include "Cli.h"
#include "Documents.h"

#include <orvex/FileReplacement.h>

namespace orvexcfg {

namespace {

// Runs once IN and OUT are given; its result is ExitFindings when a reading changed the text
// without --force or when the checked conversion reports problems, and ExitClean once OUT is
// written.
int runConvert(const Arguments& arguments)
{
    const QString input = arguments.positional.at(0);
    const QString output = arguments.positional.at(1);
    // The extension test ignores case, so "out.XML" gives Xml and "out.bin" gives Binary; the
    // compact form is reached only through --to, which overrides the guess.
    Form to = output.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ? Form::Xml : Form::Binary;
    if (arguments.values.contains(QStringLiteral("--to")))
        to = formFromName(arguments.value(QStringLiteral("--to")));
    // Raises UsageError when IN cannot be read; the recognised form is used only in the closing
    // report line.
    const Document document = loadDocument(input);
    // A reading that changed what the text says is not carried on silently.
    if (!admitChangedReadings("convert", input, changedReadings(openDocument(input)->readAll()), *document.root,
                              arguments.has(QStringLiteral("--force"))))
        return ExitFindings;
    // Nothing is written unless the result reads back as the same document.
    QStringList problems;
    // Every problem is printed with IN before returning, and OUT is left untouched while any
    // remains.
    const QByteArray data = convertChecked(*document.root, to, &problems);
    for (const QString& problem : problems)
        out() << input << ": " << problem << '\n';
    if (!problems.isEmpty())
        return ExitFindings;
    QString error;
    // A failed replacement becomes a UsageError of the form "OUT: reason".
    if (!orvex::replaceFile(output, data, &error))
        throw UsageError{QStringLiteral("%1: %2").arg(output, error)};
    // For example "a.bin (binary) -> a.xml (xml)".
    out() << input << " (" << formName(document.form) << ") -> " << output << " (" << formName(to) << ")\n";
    return ExitClean;
}

} // namespace

// The two counts after the usage text are both 2, matching IN and OUT; a --to value other than
// xml, binary or compact ends in formFromName's UsageError.
const Command convertCommand{
    "convert",
    "IN OUT",
    2,
    2,
    {{"--to", "xml|binary|compact", "The output form; by default xml when OUT ends in .xml, else binary."},
     {"--force", nullptr, "Convert a document whose reading changed what its text says, and list what changed."}},
    "Converts between the XML document, the tagged binary record and the compact\n"
    "form. The input form is recognised from its content. The result is read\n"
    "back and compared before OUT is written (atomically); a text XML cannot\n"
    "carry is named by its field and nothing is written. A document whose\n"
    "reading changed what its text says (a text read leniently, an enumeration\n"
    "text that is no key, a field or a choice's branch given twice, names or\n"
    "text the reader skips) is refused with each place listed, unless --force\n"
    "is given; then each place is listed with what the output says instead.",
    runConvert};

} // namespace orvexcfg
