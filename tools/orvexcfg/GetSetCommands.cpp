// orvexcfg get and set: one field by path.

#include "Cli.h"
#include "Documents.h"
#include "FieldPath.h"
#include "XmlOutline.h"

#include <QDataStream>
#include <QXmlStreamWriter>

namespace orvexcfg {

using namespace orvex::reflect;

namespace {

QString shown(const FieldInfo& field, const QString& value, bool showSecrets)
{
    return field.secret && !showSecrets ? maskedSecret() : value;
}

int runGet(const Arguments& arguments)
{
    const bool showSecrets = arguments.has(QStringLiteral("--show-secrets"));
    const auto root = loadDocument(arguments.positional.at(0)).root;
    const Target target = resolve(*root, parsePath(arguments.positional.at(1)), false);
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
            forEachElement(*copy, [](const ElementBase& element, const QString&) {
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

int runSet(const Arguments& arguments)
{
    const QString file = arguments.positional.at(0);
    const QString value = arguments.positional.at(2);
    const Document document = loadDocument(file);
    const auto& root = document.root;
    if (document.form == Form::Xml && !arguments.has(QStringLiteral("--force"))) {
        const XmlOutline outline = outlineXml(file);
        if (!outline.unknownElements.isEmpty()) {
            err() << "orvexcfg set: " << file << " holds elements the schema does not know; rewriting it would "
                  << "lose them (use --force to rewrite anyway):\n";
            for (const QString& path : outline.unknownElements)
                err() << "  " << path << '\n';
            return ExitFindings;
        }
    }
    const Target target = resolve(*root, parsePath(arguments.positional.at(1)), true);
    if (target.field < 0)
        throw UsageError{QStringLiteral("%1 is an element; give the path of a field").arg(arguments.positional.at(1))};
    const FieldInfo& field = classOf(*target.element).fields[target.field];

    // The field's own rule, with its own message, on a scratch element.
    std::unique_ptr<ElementBase> scratch(classOf(*target.element).createElement());
    scratch->SetValidate(true);
    try {
        if (field.kind == FieldKind::StringList) {
            if (value.isNull())
                throw UsageError{QStringLiteral("a list item needs a text")};
        } else {
            setFromText(*scratch, target.field, value);
        }
    } catch (const VANTEL::VTException& e) {
        err() << "orvexcfg set: refused: " << e.GetMessage() << '\n';
        return ExitFindings;
    }

    if (field.kind == FieldKind::StringList) {
        auto items = stringItems(*target.element, target.field);
        QVector<QString>& list = items;
        if (target.item < 0 || target.item >= list.size())
            list.append(value);
        else
            list[target.item] = value;
        setStringItems(*target.element, target.field, list);
    } else {
        setFromText(*target.element, target.field, value);
    }
    saveDocument(*root, file, document.form);
    return ExitClean;
}

} // namespace

const Command getCommand{"get",
                         "FILE PATH",
                         2,
                         2,
                         {{"--show-secrets", nullptr, "Print secret values instead of ***."}},
                         "Prints one field or element. PATH names elements by name, list items by\n"
                         "index from 1 (LocateClient[2]) and attributes by @name, for example\n"
                         "Applications/Basic/Logging/LoggingPort or addons/CCOConfig/System/@name.",
                         runGet};

const Command setCommand{
    "set",
    "FILE PATH VALUE",
    3,
    3,
    {{"--force", nullptr, "Rewrite a document even if it holds elements the schema does not know."}},
    "Changes one field and rewrites FILE in its own form, through a temporary\n"
    "file and an atomic rename. The value is checked with the field's own rule.\n"
    "A document that holds elements the schema does not know is refused (they\n"
    "would be lost) unless --force is given. An item index one past the end of\n"
    "a list appends a new item. A VALUE that starts with -- follows --:\n"
    "orvexcfg set FILE PATH -- --VALUE.",
    runSet};

} // namespace orvexcfg
