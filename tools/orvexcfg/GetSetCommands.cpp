// orvexcfg get: one field or element by path.

#include "Cli.h"
#include "Documents.h"
#include "FileSet.h"
#include "GetTable.h"

#include <QDataStream>

#include <QXmlStreamWriter>
#include <climits>
#include <orvex/Paths.h>
#include <orvex/Reflection.h>

namespace orvexcfg {

using namespace orvex::reflect;

namespace {

QString shown(const FieldInfo& field, const QString& value, bool showSecrets)
{
    return field.secret && !showSecrets ? maskedSecret() : value;
}

int runGet(const Arguments& arguments)
{
    // FILE... PATH [--path PATH]...: over many files, or more paths, a table.
    QStringList names = arguments.positional;
    const QStringList paths = QStringList{names.takeLast()} + arguments.all(QStringLiteral("--path"));
    if (paths.size() > 1 || namesMany(names) || arguments.values.contains(QStringLiteral("--format")))
        return runGetTable(names, paths, arguments);

    const bool showSecrets = arguments.has(QStringLiteral("--show-secrets"));
    const auto root = loadDocument(names.first()).root;
    orvex::PathTarget target;
    QString error;
    if (!orvex::findPath(*root, paths.first(), &target, &error))
        throw UsageError{error};
    if (target.field < 0) {
        // A whole element: its XML, secrets masked unless asked for.
        QString text;
        QXmlStreamWriter writer(&text);
        orvex::useDocumentLayout(writer);
        if (!showSecrets) {
            std::unique_ptr<ElementBase> copy(classOf(*target.element).createElement());
            // Work on a private copy so that masking never touches the document.
            QByteArray record;
            {
                QDataStream stream(&record, QIODevice::WriteOnly);
                target.element->GetVersionSpecificBinaryWithoutValidation(stream);
            }
            QDataStream stream(record);
            copy->SetVersionSpecificBinaryWithoutValidation(stream);
            orvex::forEachElementWithPath(
                *copy, orvex::WalkChildren::Present, [](const ElementBase& element, const QString&) {
                    const ClassInfo& info = classOf(element);
                    for (int i = 0; i < info.fieldCount; ++i) {
                        if (info.fields[i].secret && (isSet(element, i) || info.fields[i].required))
                            setFromText(const_cast<ElementBase&>(element), i, maskedSecret());
                    }
                });
            copy->GetXml(writer);
        } else {
            target.element->GetXml(writer);
        }
        out() << text.trimmed() << '\n';
        return ExitClean;
    }
    const FieldInfo& field = classOf(*target.element).fields[target.field];
    if (field.kind == FieldKind::StringList) {
        const QVector<QString> items = stringItems(*target.element, target.field);
        if (target.item >= 0)
            out() << shown(field, items.value(target.item), showSecrets) << '\n';
        else
            for (const QString& item : items)
                out() << shown(field, item, showSecrets) << '\n';
        return ExitClean;
    }
    out() << shown(field, textOf(*target.element, target.field), showSecrets) << '\n';
    return ExitClean;
}

} // namespace

const Command getCommand{"get",
                         "FILE|FOLDER... PATH",
                         2,
                         INT_MAX,
                         {{"--show-secrets", nullptr, "Print secret values instead of ***."},
                          {"--path", "PATH", "Read PATH too, as a column of the table; repeatable."},
                          {"--format", "text|json|csv", "The table as aligned text, JSON lines or CSV."},
                          kIncludeOption,
                          kExcludeOption},
                         "Prints one field or element. PATH names elements by name, list items by\n"
                         "index from 1 (LocateClient[2]) and attributes by @name, for example\n"
                         "Applications/Basic/Logging/LoggingPort or addons/CCOConfig/System/@name.\n"
                         "Over several files, or the XML files below a FOLDER, it prints a table:\n"
                         "a row per file, a column per path (the last argument, then each --path),\n"
                         "where a value that is not there reads (unset), (missing), (not selected:\n"
                         "BRANCH) or (unread).",
                         runGet};

} // namespace orvexcfg
