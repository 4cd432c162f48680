/*
 * Maps the three form names to the library's document forms and back, and wraps the library's file
 * open and read. Each of those failures becomes a UsageError that carries the library's
 * description of the failure for that path.
 */
#include "Documents.h"

#include "Cli.h"


namespace orvexcfg {

Form formFromName(const QString& name)
{
    if (name == QLatin1String("xml"))
        return Form::Xml;
    if (name == QLatin1String("binary"))
        return Form::Binary;
    if (name == QLatin1String("compact"))
        return Form::Compact;
    // Matching is exact, so "XML" or any other text lands here.
    throw UsageError{QStringLiteral("unknown form '%1' (xml, binary or compact)").arg(name)};
}

QString formName(Form form)
{
    switch (form) {
    case Form::Xml:
        return QStringLiteral("xml");
    case Form::Binary:
        return QStringLiteral("binary");
    case Form::Compact:
        return QStringLiteral("compact");
    }
    // Reached only for a value outside the three forms; the result is a null string.
    return QString();
}

std::unique_ptr<QFile> openDocument(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    const orvex::DocumentError error = orvex::openDocumentFile(*file);
    if (error.failed())
        throw UsageError{error.describe(path)};
    // Returned still open, and owned by the caller.
    return file;
}

Document loadDocument(const QString& path)
{
    // The root exists before the read, which fills it and sets the recognised form.
    Document document{std::make_shared<orvex::MachineConfiguration>()};
    const orvex::DocumentError error = orvex::readDocumentFile(*document.root, path, &document.form);
    if (error.failed())
        throw UsageError{error.describe(path)};
    return document;
}

} // namespace orvexcfg
