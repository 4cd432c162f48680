// orvexcfg schema: the schema as a table, or as an XML Schema.

#include "Cli.h"

#include <orvex/Descriptors.h>
#include <orvex/FieldText.h>
#include <orvex/MachineConfiguration.h>

#include <QXmlStreamWriter>

namespace orvexcfg {

namespace {

// Builds the table's kind column. It gives the kind's word, adds the enum name or the child class
// name for those kinds, and appends " attribute" for attribute fields; an attribute uint field,
// for example, shows "uint attribute".
QString kindText(const FieldInfo& field)
{
    QString kind;
    switch (orvex::fieldKind(field)) {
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
        kind = QStringLiteral("enum ") + orvex::fieldEnumName(field);
        break;
    case FieldKind::Element:
        kind = QStringLiteral("element ") + orvex::className(*orvex::fieldChildClass(field));
        break;
    case FieldKind::ElementList:
        kind = QStringLiteral("list of ") + orvex::className(*orvex::fieldChildClass(field));
        break;
    }
    return orvex::fieldIsAttribute(field) ? kind + QStringLiteral(" attribute") : kind;
}

// A null default text means the field has no default and shows as "-". A secret default is masked
// unless --show-secrets was given, and the check comes before any formatting by kind.
QString defaultText(const FieldInfo& field, bool showSecrets)
{
    const QString text = orvex::fieldtext::defaultText(field);
    if (text.isNull())
        return QStringLiteral("-");
    if (orvex::fieldIsSecret(field) && !showSecrets)
        return maskedSecret();
    switch (orvex::fieldKind(field)) {
    case FieldKind::Enum:
        // Enum defaults show the key and its position among the keys: a default equal to the third
        // key k shows as "k" (2).
        return QStringLiteral("\"%1\" (%2)").arg(text).arg(orvex::fieldKeys(field).indexOf(text));
    case FieldKind::String: {
        QString shown = text;
        // Carriage returns are shown as \r; every other character is printed as it is, between
        // quotes.
        shown.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        return QLatin1Char('"') + shown + QLatin1Char('"');
    }
    default:
        return text;
    }
}

// The valid column. Ranged integers show low..high; unranged integers and bools show "any"; enums
// show their keys joined by " | "; element kinds show "-".
QString validText(const FieldInfo& field)
{
    switch (orvex::fieldKind(field)) {
    case FieldKind::Int:
    case FieldKind::UInt:
        return orvex::fieldIsRanged(field)
                   ? QStringLiteral("%1..%2").arg(orvex::fieldLow(field)).arg(orvex::fieldHigh(field))
                   : QStringLiteral("any");
    case FieldKind::String:
        return QStringLiteral("not null");
    case FieldKind::StringList:
        return QStringLiteral("no null item");
    case FieldKind::Enum:
        return orvex::fieldKeys(field).join(QStringLiteral(" | "));
    case FieldKind::Bool:
        return QStringLiteral("any");
    default:
        return QStringLiteral("-");
    }
}

void printTable(bool showSecrets)
{
    // Prints one block per class, in allClasses order. Each block has a heading with the name, the
    // id and a choice's keys, then one line per field, then a blank line.
    for (const ClassInfo* info : orvex::allClasses()) {
        out() << orvex::className(*info) << "  id 0x"
              << QString::number(orvex::classId(*info), 16).rightJustified(8, QLatin1Char('0'));
        if (orvex::isChoice(*info))
            out() << "  choice of " << orvex::choiceKeys(*info).join(QStringLiteral(", "));
        out() << '\n';
        // Fields are listed in writtenFieldOrder, not in index order.
        for (int i : orvex::writtenFieldOrder(*info)) {
            const FieldInfo& field = orvex::fieldAt(*info, i);
            // Columns are padded to widths of 34 and 36 without truncation, so a longer name or
            // kind pushes the rest of its line right.
            out() << "  " << orvex::fieldXmlName(field).leftJustified(34) << ' ' << kindText(field).leftJustified(36)
                  << ' ' << (orvex::fieldIsRequired(field) ? "required" : "optional") << "  default "
                  << defaultText(field, showSecrets) << "  valid " << validText(field) << "  tag 0x"
                  << QString::number(orvex::fieldTag(field), 16).rightJustified(8, QLatin1Char('0'))
                  << (orvex::fieldIsSecret(field) ? "  secret" : "") << '\n';
        }
        out() << '\n';
    }
}

// The name of the schema's one simple type for the texts of an unranged
// bool, int or uint field; null for the other fields. No class has such a
// name, nor is one called blankTypeName().
QString plainTypeName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Bool:
        return QStringLiteral("boolText");
    case FieldKind::Int:
        return QStringLiteral("intText");
    case FieldKind::UInt:
        return QStringLiteral("uintText");
    default:
        return QString();
    }
}

// Ranged integer fields get null, so fieldType gives them an inline restriction with their own
// shape instead of a shared type.
QString plainTypeName(const FieldInfo& field)
{
    return orvex::fieldIsRanged(field) ? QString() : plainTypeName(orvex::fieldKind(field));
}

// The simple type of the blanks an element without child elements may hold.
QString blankTypeName()
{
    return QStringLiteral("blankText");
}

// An XML Schema of the documents the library writes: elements in field order,
// required scalars present, bools, optional fields and children only when set.
class XsdWriter
{
public:
    // The writer writes into the given string, which must outlive write().
    explicit XsdWriter(QString* text) : m_xsd(text) {}

    // Writes, in order: the root element declaration, the three shared simple types, the blank
    // type, then one complex type per class.
    void write()
    {
        m_xsd.setAutoFormatting(true);
        m_xsd.setAutoFormattingIndent(2);
        m_xsd.writeStartDocument();
        m_xsd.writeNamespace(m_ns, QStringLiteral("xs"));
        m_xsd.writeStartElement(m_ns, QStringLiteral("schema"));
        m_xsd.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("unqualified"));
        m_xsd.writeStartElement(m_ns, QStringLiteral("element"));
        // The only global element is the root. Its type is the complex type named after its class.
        m_xsd.writeAttribute(QStringLiteral("name"), orvex::MachineConfiguration::GetStaticObjectName());
        m_xsd.writeAttribute(QStringLiteral("type"), orvex::MachineConfiguration::GetStaticObjectName());
        m_xsd.writeEndElement();
        for (const FieldKind kind : {FieldKind::Bool, FieldKind::Int, FieldKind::UInt})
            simpleType(orvex::fieldtext::writtenShape(kind), plainTypeName(kind));
        blankType();
        for (const ClassInfo* info : orvex::allClasses())
            complexType(*info);
        m_xsd.writeEndElement();
        m_xsd.writeEndDocument();
    }

private:
    // Writes a restriction of shape.base with its pattern, if there is one, and every enumeration
    // value. A null name makes the type anonymous, nested in the element being written.
    void simpleType(const orvex::fieldtext::TextShape& shape, const QString& name)
    {
        m_xsd.writeStartElement(m_ns, QStringLiteral("simpleType"));
        if (!name.isNull())
            m_xsd.writeAttribute(QStringLiteral("name"), name);
        m_xsd.writeStartElement(m_ns, QStringLiteral("restriction"));
        m_xsd.writeAttribute(QStringLiteral("base"), shape.base);
        if (!shape.pattern.isNull()) {
            m_xsd.writeEmptyElement(m_ns, QStringLiteral("pattern"));
            m_xsd.writeAttribute(QStringLiteral("value"), shape.pattern);
        }
        for (const QString& text : shape.enumeration) {
            m_xsd.writeEmptyElement(m_ns, QStringLiteral("enumeration"));
            m_xsd.writeAttribute(QStringLiteral("value"), text);
        }
        m_xsd.writeEndElement();
        m_xsd.writeEndElement();
    }

    // Inline, as the same field name has other kinds in other classes; the
    // plain bool, int and uint texts by their one named type.
    void fieldType(const FieldInfo& field)
    {
        // Must be called while the start tag of the element or attribute is still open, so that a
        // type attribute can still be added to it.
        const QString name = plainTypeName(field);
        if (name.isNull())
            simpleType(orvex::fieldtext::writtenShape(field), QString());
        else
            m_xsd.writeAttribute(QStringLiteral("type"), name);
    }

    // The text an element without child elements may hold: blanks only, as
    // in `<SystemWorkStation name="X">` and `</SystemWorkStation>` on two
    // lines. An empty content type would refuse even those, which the reader
    // takes; any other text is refused, as check does.
    void blankType()
    {
        m_xsd.writeStartElement(m_ns, QStringLiteral("simpleType"));
        m_xsd.writeAttribute(QStringLiteral("name"), blankTypeName());
        m_xsd.writeStartElement(m_ns, QStringLiteral("restriction"));
        m_xsd.writeAttribute(QStringLiteral("base"), QStringLiteral("xs:string"));
        m_xsd.writeEmptyElement(m_ns, QStringLiteral("pattern"));
        // Allows any number of spaces, tabs, line feeds and carriage returns, including none.
        m_xsd.writeAttribute(QStringLiteral("value"), QStringLiteral("[ \\t\\n\\r]*"));
        m_xsd.writeEndElement();
        m_xsd.writeEndElement();
    }

    void complexType(const ClassInfo& info)
    {
        m_xsd.writeStartElement(m_ns, QStringLiteral("complexType"));
        m_xsd.writeAttribute(QStringLiteral("name"), orvex::className(info));
        // Indices below first are written as child elements and the rest as attributes, so element
        // fields must precede attribute fields in field order.
        const int first = orvex::elementFieldCount(info);
        if (first == 0) {
            // Attributes only: a simple content of blanks carries them.
            m_xsd.writeStartElement(m_ns, QStringLiteral("simpleContent"));
            m_xsd.writeStartElement(m_ns, QStringLiteral("extension"));
            m_xsd.writeAttribute(QStringLiteral("base"), blankTypeName());
        } else {
            // A choice element needs one of its branches, as Check says.
            m_xsd.writeStartElement(m_ns,
                                    orvex::isChoice(info) ? QStringLiteral("choice") : QStringLiteral("sequence"));
            for (int i = 0; i < first; ++i)
                childElement(info, orvex::fieldAt(info, i));
            m_xsd.writeEndElement();
        }
        // Attribute declarations follow the sequence or choice, where XML Schema requires them to
        // be.
        for (int i = first; i < orvex::fieldCount(info); ++i) {
            const FieldInfo& field = orvex::fieldAt(info, i);
            m_xsd.writeStartElement(m_ns, QStringLiteral("attribute"));
            m_xsd.writeAttribute(QStringLiteral("name"), orvex::fieldXmlName(field));
            m_xsd.writeAttribute(QStringLiteral("use"), orvex::fieldIsRequired(field) ? QStringLiteral("required")
                                                                                      : QStringLiteral("optional"));
            fieldType(field);
            m_xsd.writeEndElement();
        }
        // Closes the extension and the simpleContent opened above, so that the attributes sit
        // inside the extension.
        if (first == 0) {
            m_xsd.writeEndElement();
            m_xsd.writeEndElement();
        }
        m_xsd.writeEndElement();
    }

    void childElement(const ClassInfo& info, const FieldInfo& field)
    {
        m_xsd.writeStartElement(m_ns, QStringLiteral("element"));
        m_xsd.writeAttribute(QStringLiteral("name"), orvex::fieldXmlName(field));
        // String lists and element lists repeat once per item, hence an unbounded maxOccurs.
        const bool many =
            orvex::fieldKind(field) == FieldKind::StringList || orvex::fieldKind(field) == FieldKind::ElementList;
        // What Check requires: every required field (a string list may be
        // empty), and a branch of a choice.
        const bool always = orvex::isChoice(info) ||
                            (orvex::fieldIsRequired(field) && orvex::fieldKind(field) != FieldKind::StringList);
        // In a choice every branch gets minOccurs 1, since the choice itself selects only one
        // branch.
        m_xsd.writeAttribute(QStringLiteral("minOccurs"), always ? QStringLiteral("1") : QStringLiteral("0"));
        if (many)
            m_xsd.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        // Element kinds refer by name to their child class's complex type; scalar kinds get their
        // text type from fieldType.
        if (orvex::fieldKind(field) == FieldKind::Element || orvex::fieldKind(field) == FieldKind::ElementList)
            m_xsd.writeAttribute(QStringLiteral("type"), orvex::className(*orvex::fieldChildClass(field)));
        else
            fieldType(field);
        m_xsd.writeEndElement();
    }

    QXmlStreamWriter m_xsd;
    // The XML Schema namespace, bound to the prefix xs in write().
    const QString m_ns = QStringLiteral("http://www.w3.org/2001/XMLSchema");
};

// Builds the whole schema in memory, then prints it all at once.
void printXsd()
{
    QString text;
    XsdWriter(&text).write();
    out() << text;
}

// --xsd wins over the table; --show-secrets affects only the table.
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
