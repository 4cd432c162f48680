// orvexcfg schema: the schema as a table, or as an XML Schema.

#include "Cli.h"

#include <orvex/FieldText.h>
#include <orvex/MachineConfiguration.h>
#include <orvex/detail/CarriedFields.h>
#include <orvex/detail/Registry.h>

#include <QXmlStreamWriter>

namespace orvexcfg {

using orvex::detail::ClassInfo;
using orvex::detail::FieldInfo;
using orvex::detail::FieldKind;

namespace {

QString kindText(const FieldInfo& field)
{
    QString kind;
    switch (field.kind) {
    case FieldKind::Bool:
        kind = QStringLiteral("bool");
        break;
    case FieldKind::Int:
        kind = QStringLiteral("int");
        break;
    case FieldKind::UInt:
        kind = QStringLiteral("uint");
        break;
    case FieldKind::String:
        kind = QStringLiteral("string");
        break;
    case FieldKind::StringList:
        kind = QStringLiteral("string list");
        break;
    case FieldKind::Enum:
        kind = QStringLiteral("enum ") + field.enumeration->name;
        break;
    case FieldKind::Element:
        kind = QStringLiteral("element ") + field.childClass().name;
        break;
    case FieldKind::ElementList:
        kind = QStringLiteral("list of ") + field.childClass().name;
        break;
    }
    return field.attribute ? kind + QStringLiteral(" attribute") : kind;
}

QString defaultText(const FieldInfo& field, bool showSecrets)
{
    if (!field.hasDefault)
        return QStringLiteral("-");
    if (field.secret && !showSecrets)
        return maskedSecret();
    switch (field.kind) {
    case FieldKind::Bool:
    case FieldKind::Int:
    case FieldKind::UInt:
        return orvex::fieldtext::numberText(field, field.defaultNumber);
    case FieldKind::Enum:
        return QStringLiteral("\"%1\" (%2)")
            .arg(orvex::fieldtext::numberText(field, field.defaultNumber))
            .arg(field.defaultNumber);
    case FieldKind::String: {
        QString text = field.defaultText;
        text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    default:
        return QStringLiteral("-");
    }
}

QString validText(const FieldInfo& field)
{
    switch (field.kind) {
    case FieldKind::Int:
    case FieldKind::UInt:
        return field.ranged ? QStringLiteral("%1..%2").arg(field.low).arg(field.high) : QStringLiteral("any");
    case FieldKind::String:
        return QStringLiteral("not null");
    case FieldKind::StringList:
        return QStringLiteral("no null item");
    case FieldKind::Enum:
        return field.enumeration->keys.join(QStringLiteral(" | "));
    case FieldKind::Bool:
        return QStringLiteral("any");
    default:
        return QStringLiteral("-");
    }
}

void printTable(bool showSecrets)
{
    for (const ClassInfo* info : orvex::detail::allClasses()) {
        out() << info->name << "  id 0x" << QString::number(info->id, 16).rightJustified(8, QLatin1Char('0'));
        if (info->choice)
            out() << "  choice of " << info->choice->keys.join(QStringLiteral(", "));
        out() << '\n';
        // Written order: attributes first.
        const int first = info->fieldCount - info->attributeCount;
        QVector<int> order;
        for (int i = first; i < info->fieldCount; ++i)
            order << i;
        for (int i = 0; i < first; ++i)
            order << i;
        for (int i : order) {
            const FieldInfo& field = info->fields[i];
            out() << "  " << field.xmlName.leftJustified(34) << ' ' << kindText(field).leftJustified(36) << ' '
                  << (field.required ? "required" : "optional") << "  default " << defaultText(field, showSecrets)
                  << "  valid " << validText(field) << "  tag 0x"
                  << QString::number(field.tag, 16).rightJustified(8, QLatin1Char('0'))
                  << (field.secret ? "  secret" : "") << '\n';
        }
        out() << '\n';
    }
}

// An XML Schema of the documents the library writes: elements in field order,
// required scalars present, bools, optional fields and children only when set.
void printXsd()
{
    QString text;
    QXmlStreamWriter xsd(&text);
    xsd.setAutoFormatting(true);
    xsd.setAutoFormattingIndent(2);
    xsd.writeStartDocument();
    const QString ns = QStringLiteral("http://www.w3.org/2001/XMLSchema");
    xsd.writeNamespace(ns, QStringLiteral("xs"));
    xsd.writeStartElement(ns, QStringLiteral("schema"));
    xsd.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("unqualified"));

    xsd.writeStartElement(ns, QStringLiteral("element"));
    xsd.writeAttribute(QStringLiteral("name"), orvex::MachineConfiguration::GetStaticObjectName());
    xsd.writeAttribute(QStringLiteral("type"), orvex::MachineConfiguration::GetStaticObjectName());
    xsd.writeEndElement();

    const auto simpleType = [&](const FieldInfo& field) {
        // Written inline: the same name has other kinds in other classes.
        xsd.writeStartElement(ns, QStringLiteral("simpleType"));
        xsd.writeStartElement(ns, QStringLiteral("restriction"));
        const orvex::fieldtext::TextShape shape = orvex::fieldtext::writtenShape(field);
        xsd.writeAttribute(QStringLiteral("base"), shape.base);
        if (!shape.pattern.isNull()) {
            xsd.writeEmptyElement(ns, QStringLiteral("pattern"));
            xsd.writeAttribute(QStringLiteral("value"), shape.pattern);
        }
        for (const QString& text : shape.enumeration) {
            xsd.writeEmptyElement(ns, QStringLiteral("enumeration"));
            xsd.writeAttribute(QStringLiteral("value"), text);
        }
        if (field.ranged) {
            xsd.writeEmptyElement(ns, QStringLiteral("minInclusive"));
            xsd.writeAttribute(QStringLiteral("value"), QString::number(field.low));
            xsd.writeEmptyElement(ns, QStringLiteral("maxInclusive"));
            xsd.writeAttribute(QStringLiteral("value"), QString::number(field.high));
        }
        xsd.writeEndElement();
        xsd.writeEndElement();
    };

    for (const ClassInfo* info : orvex::detail::allClasses()) {
        xsd.writeStartElement(ns, QStringLiteral("complexType"));
        xsd.writeAttribute(QStringLiteral("name"), info->name);
        const int first = info->fieldCount - info->attributeCount;
        // A choice element needs one of its branches, as Check says.
        xsd.writeStartElement(ns, info->choice ? QStringLiteral("choice") : QStringLiteral("sequence"));
        for (int i = 0; i < first; ++i) {
            const FieldInfo& field = info->fields[i];
            xsd.writeStartElement(ns, QStringLiteral("element"));
            xsd.writeAttribute(QStringLiteral("name"), field.xmlName);
            const bool many = field.kind == FieldKind::StringList || field.kind == FieldKind::ElementList;
            // What Check requires: every required field (a string list may
            // be empty), and a branch of a choice.
            const bool always = info->choice || (field.required && field.kind != FieldKind::StringList);
            xsd.writeAttribute(QStringLiteral("minOccurs"), always ? QStringLiteral("1") : QStringLiteral("0"));
            if (many)
                xsd.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
            if (field.kind == FieldKind::Element || field.kind == FieldKind::ElementList) {
                xsd.writeAttribute(QStringLiteral("type"), field.childClass().name);
            } else {
                simpleType(field);
            }
            xsd.writeEndElement();
        }
        xsd.writeEndElement();
        for (int i = first; i < info->fieldCount; ++i) {
            const FieldInfo& field = info->fields[i];
            xsd.writeStartElement(ns, QStringLiteral("attribute"));
            xsd.writeAttribute(QStringLiteral("name"), field.xmlName);
            xsd.writeAttribute(QStringLiteral("use"),
                               field.required ? QStringLiteral("required") : QStringLiteral("optional"));
            simpleType(field);
            xsd.writeEndElement();
        }
        xsd.writeEndElement();
    }
    xsd.writeEndElement();
    xsd.writeEndDocument();
    out() << text;
}

int runSchema(const Arguments& arguments)
{
    if (arguments.has(QStringLiteral("--xsd")))
        printXsd();
    else
        printTable(arguments.has(QStringLiteral("--show-secrets")));
    return ExitClean;
}

} // namespace

const Command schemaCommand{"schema",
                            "",
                            0,
                            0,
                            {{"--xsd", nullptr, "Print an XML Schema that documents can be validated against."},
                             {"--show-secrets", nullptr, "Print the defaults of secret fields instead of ***."}},
                            "Prints the schema: classes, fields, kinds, uses, defaults and tags.",
                            runSchema};

} // namespace orvexcfg
