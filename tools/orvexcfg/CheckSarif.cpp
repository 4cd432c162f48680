// check --format sarif: SARIF 2.1.0, as code-scanning services read it. The
// results are written as the files come, so the report never holds more
// than one file's findings.

#include "CheckReport.h"

#include <orvex/MachineConfiguration.h>
#include <orvex/Version.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace orvexcfg {
namespace {

// One entry of the rule table: the id a finding's rule carries, and its one-line description.
struct RuleText
{
    const char* id;
    const char* description;
};

// Every rule a finding may name, described once in the run.
const RuleText kRules[] = {
    {"value-out-of-range", "A value the field's rule refuses."},
    {"not-a-key", "A text that is none of the enumeration's keys."},
    {"required-missing", "A required value or element is missing."},
    {"lenient-text", "A text reads as something other than what it says."},
    {"unknown-name", "An element or attribute the schema does not know at that place."},
    {"misplaced-name", "A name the schema knows, but in another place."},
    {"repeat", "A field or single element given twice, or two branches of a choice."},
    {"stray-text", "Text between the children of an element, which the reader skips."},
    {"not-well-formed", "The document is not well formed, is empty, or holds a byte outside its encoding."},
    {"list-item-incomplete", "A list item without its required values."},
    {"choice-not-initialised", "A choice element without a selected branch."},
    {"binary-record-damaged", "A document in a binary form whose record does not add up."},
    {"text-not-carried", "A text that XML cannot carry."},
    {"not-written", "A document that could not be written."},
    {"not-readable", "A document that cannot be opened."},
};

// Linear search for the rule's position in kRules, or -1 when the name is not there. The position
// matches the rule's place in the run's rules array because the constructor writes kRules in the
// same order.
int ruleIndex(const QString& rule)
{
    for (int i = 0; i < int(std::size(kRules)); ++i)
        if (rule == QLatin1String(kRules[i].id))
            return i;
    return -1;
}

QJsonObject text(const QString& value)
{
    return {{QStringLiteral("text"), value}};
}

// A file as a URI reference: relative paths stay relative (to the folder
// the check ran in), absolute ones become file URIs.
QString uriOf(const QString& file)
{
    // An absolute path becomes a fully encoded file URI. A relative one gets forward slashes and
    // percent-encoding of everything but letters, digits, -._~ and '/', so conf/a b.xml becomes
    // conf/a%20b.xml.
    if (QDir::isAbsolutePath(file))
        return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    return QString::fromLatin1(QUrl::toPercentEncoding(QDir::fromNativeSeparators(file), "/"));
}

QJsonObject result(const QString& file, const Finding& finding)
{
    QJsonObject physical{{QStringLiteral("artifactLocation"), QJsonObject{{QStringLiteral("uri"), uriOf(file)}}}};
    // A region only when the line is known; SARIF columns start at 1, so a column of 0 is given as
    // 1.
    if (finding.line > 0)
        physical.insert(QStringLiteral("region"),
                        QJsonObject{{QStringLiteral("startLine"), finding.line},
                                    {QStringLiteral("startColumn"), qMax<qint64>(finding.column, 1)}});
    // The document itself, whose path is empty, is named by the configuration class's static
    // object name, both in the message and as the logical location.
    const QString path = finding.path.isEmpty() ? orvex::MachineConfiguration::GetStaticObjectName() : finding.path;
    QJsonObject object{
        {QStringLiteral("ruleId"), finding.rule},
        {QStringLiteral("level"), finding.level == VANTEL::ERROR ? QStringLiteral("error") : QStringLiteral("warning")},
        {QStringLiteral("message"), text(path + QStringLiteral(": ") + finding.message)},
        {QStringLiteral("locations"),
         QJsonArray{QJsonObject{{QStringLiteral("physicalLocation"), physical},
                                {QStringLiteral("logicalLocations"),
                                 QJsonArray{QJsonObject{{QStringLiteral("fullyQualifiedName"), path},
                                                        {QStringLiteral("kind"), QStringLiteral("element")}}}}}}},
    };
    // A rule outside kRules still gets its ruleId, but no ruleIndex, since no rule entry describes
    // it.
    const int index = ruleIndex(finding.rule);
    if (index >= 0)
        object.insert(QStringLiteral("ruleIndex"), index);
    return object;
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

class SarifReport : public CheckReport
{
public:
    // Builds the driver with every rule from kRules and writes the report's head up to the open
    // results array, leaving the JSON unclosed: file appends results into that array, and end must
    // be called once to close it.
    explicit SarifReport(QTextStream& stream) : m_stream(stream)
    {
        QJsonArray rules;
        for (const RuleText& rule : kRules)
            rules.append(QJsonObject{{QStringLiteral("id"), QLatin1String(rule.id)},
                                     {QStringLiteral("shortDescription"), text(QLatin1String(rule.description))}});
        const QJsonObject driver{{QStringLiteral("name"), QStringLiteral("orvexcfg")},
                                 {QStringLiteral("version"), QLatin1String(orvex::libraryVersion())},
                                 {QStringLiteral("rules"), rules}};
        m_stream << "{\"$schema\":\"https://json.schemastore.org/sarif-2.1.0.json\",\"version\":\"2.1.0\","
                    "\"runs\":[{\"tool\":"
                 << compact(QJsonObject{{QStringLiteral("driver"), driver}}) << ",\n\"results\":[";
    }

    void file(const CheckedFile& checked) override
    {
        // An unreadable file yields no result; its reason goes to stderr and is kept for the
        // invocation, and its findings are not written.
        if (!checked.unread.isEmpty()) {
            err() << "orvexcfg check: " << checked.unread << '\n';
            m_unread.append(QJsonObject{{QStringLiteral("level"), QStringLiteral("error")},
                                        {QStringLiteral("message"), text(checked.unread)}});
            return;
        }
        for (const Finding& finding : checked.findings) {
            // m_first puts the comma before every result but the first, so the array stays valid
            // JSON for any number of results, none included.
            m_stream << (m_first ? "\n" : ",\n") << compact(result(checked.name, finding));
            m_first = false;
        }
    }

    void end(const CheckTotals&) override
    {
        // executionSuccessful turns false once any file was unread, and those reasons become the
        // tool's execution notifications; then the results array, the run and the document are
        // closed.
        QJsonObject invocation{{QStringLiteral("executionSuccessful"), m_unread.isEmpty()}};
        if (!m_unread.isEmpty())
            invocation.insert(QStringLiteral("toolExecutionNotifications"), m_unread);
        m_stream << "],\n\"invocations\":[" << compact(invocation) << "]}]}\n";
    }

private:
    QTextStream& m_stream;
    bool m_first = true;
    QJsonArray m_unread;
};

} // namespace

std::unique_ptr<CheckReport> sarifReport(QTextStream& stream)
{
    return std::make_unique<SarifReport>(stream);
}

} // namespace orvexcfg
