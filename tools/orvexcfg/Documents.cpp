#include "Documents.h"

#include "Cli.h"

#include <QFileInfo>

namespace orvexcfg {

Form formFromName(const QString& name)
{
    if (name == QLatin1String("xml"))
        return Form::Xml;
    if (name == QLatin1String("binary"))
        return Form::Binary;
    if (name == QLatin1String("compact"))
        return Form::Compact;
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
    return QString();
}

std::unique_ptr<QFile> openDocument(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    const QFileInfo info(path);
    if (info.isDir() || !file->open(QIODevice::ReadOnly))
        throw UsageError{QStringLiteral("%1: cannot read: %2")
                             .arg(path, info.isDir() ? QStringLiteral("is a directory") : file->errorString())};
    return file;
}

Document readDocument(QFile& file, Form form)
{
    Document document{std::make_shared<orvex::MachineConfiguration>(), form};
    const orvex::DocumentError error = orvex::readDocument(*document.root, file, form);
    if (error.failed())
        throw UsageError{error.describe(file.fileName())};
    return document;
}

Document loadDocument(const QString& path)
{
    const std::unique_ptr<QFile> file = openDocument(path);
    return readDocument(*file, orvex::detectDocumentForm(*file));
}

} // namespace orvexcfg
