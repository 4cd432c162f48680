// orvexcfg check: every finding of a document, with the path of the element
// it concerns and, where known, its line.

#include "Cli.h"
#include "Documents.h"
#include "FieldPath.h"
#include "XmlOutline.h"

#include <OrvexDB.h>

#include <QFile>
#include <QXmlStreamReader>

#include <functional>

namespace orvexcfg {
namespace {

struct Finding
{
    VANTEL::LogLevel level;
    QString text;
    const void* source; // compared, never followed: the element may be gone
    QString sourceClass;
    qint64 line = 0; // where the reader stood, for findings made while reading
    qint64 offset = -1;
};

class FindingLogger : public VANTEL::SourceLogger
{
public:
    void Log(VANTEL::LogLevel level, const QString& text, bool) override
    {
        findings.append({level, text, nullptr, QString()});
    }
    void LogFrom(const VANTEL::IVTObject& source, VANTEL::LogLevel level, const QString& text, bool) override
    {
        Finding finding{level, text, &source, source.GetObjectName()};
        if (const QXmlStreamReader* at = reader()) {
            finding.line = at->lineNumber();
            finding.offset = at->characterOffset();
        }
        findings.append(finding);
    }
    QVector<Finding> findings;
};

// The document read for checking, with the findings its reading made.
struct CheckedDocument
{
    std::shared_ptr<orvex::MachineConfiguration> root;
    XmlOutline outline; // of an XML document: where its elements stand
};

// A file that starts like markup goes through the library's document reader,
// which reports what it cannot read as findings; anything else must read as
// one of the forms to be checked at all.
bool startsLikeMarkup(QFile& file)
{
    const QByteArray head = file.peek(64).trimmed();
    return head.startsWith('<') || head.startsWith("\xEF\xBB\xBF");
}

CheckedDocument readForCheck(const QString& path, const std::shared_ptr<FindingLogger>& logger, bool strict)
{
    const std::unique_ptr<QFile> file = openDocument(path);
    const Form form = orvex::detectDocumentForm(*file);
    CheckedDocument checked;
    if (form == Form::Xml && startsLikeMarkup(*file)) {
        file->close();
        checked.outline = outlineXml(path);
        checked.root = OrvexDB(path).readXMLFile(logger, strict);
        if (!checked.root)
            throw UsageError{QStringLiteral("%1: cannot open the file").arg(path)};
        return checked;
    }
    checked.root = readDocument(*file, form).root;
    checked.root->SetLogger(logger);
    checked.root->SetValidate(strict);
    try {
        checked.root->Check(true);
    } catch (const VANTEL::VTException&) {
    }
    return checked;
}

// The path of every element the tree holds. A required child that the
// document lacks is reported from the element its parent holds for it,
// unset as it is, so unset child elements get their paths too.
QHash<const void*, QString> elementPaths(const orvex::reflect::ElementBase& root)
{
    QHash<const void*, QString> pathOf;
    std::function<void(const orvex::reflect::ElementBase&, const QString&)> walk =
        [&](const orvex::reflect::ElementBase& element, const QString& path) {
            pathOf.insert(static_cast<const VANTEL::IVTObject*>(&element), path);
            if (!element.IsInitialized())
                return;
            const orvex::reflect::ClassInfo& info = orvex::reflect::classOf(element);
            for (int i = 0; i < info.fieldCount; ++i) {
                const orvex::reflect::FieldInfo& field = info.fields[i];
                if (field.kind == orvex::reflect::FieldKind::Element) {
                    walk(orvex::reflect::child(element, i), joinPath(path, field.xmlName));
                } else if (field.kind == orvex::reflect::FieldKind::ElementList) {
                    const int count = orvex::reflect::itemCount(element, i);
                    for (int n = 0; n < count; ++n)
                        walk(orvex::reflect::item(element, i, n),
                             joinPath(path, field.xmlName) + QStringLiteral("[%1]").arg(n + 1));
                }
            }
        };
    walk(root, QString());
    return pathOf;
}

// Where a finding stands: the element's path and, where known, its line.
struct Place
{
    QString where;
    qint64 line = 0;
};

Place placeOf(const Finding& finding, const CheckedDocument& checked, const QHash<const void*, QString>& pathOf)
{
    const QString rootName = checked.root->GetObjectName();
    const XmlOutline::Span* span =
        finding.offset >= 0 ? checked.outline.spanAt(finding.offset, finding.sourceClass) : nullptr;
    if (span) // made while reading: the element around the reader's position
        return {span->path.isEmpty() ? rootName : span->path, finding.line};
    const auto known = pathOf.constFind(finding.source);
    if (known != pathOf.constEnd() &&
        (known->isEmpty() ||
         known->section(QLatin1Char('/'), -1).section(QLatin1Char('['), 0, 0) == finding.sourceClass))
        return {known->isEmpty() ? rootName : *known, checked.outline.lineOfPath.value(*known)};
    return {finding.sourceClass, 0};
}

void printFinding(const QString& file, const Finding& finding, const Place& place)
{
    out() << file;
    if (place.line > 0)
        out() << ':' << place.line;
    out() << ": " << VANTEL::LogLevelName(finding.level);
    if (!place.where.isEmpty())
        out() << ": " << place.where;
    out() << ": " << finding.text << '\n';
}

int runCheck(const Arguments& arguments)
{
    const QString file = arguments.positional.at(0);
    auto logger = std::make_shared<FindingLogger>();
    const CheckedDocument checked = readForCheck(file, logger, arguments.has(QStringLiteral("--strict")));
    const QHash<const void*, QString> pathOf = elementPaths(*checked.root);
    int errors = 0;
    int warnings = 0;
    for (const Finding& finding : logger->findings) {
        (finding.level == VANTEL::ERROR ? errors : warnings)++;
        printFinding(file, finding, placeOf(finding, checked, pathOf));
    }
    if (errors + warnings == 0)
        out() << file << ": no findings\n";
    else
        out() << file << ": " << errors << " error(s), " << warnings << " warning(s)\n";
    return errors + warnings == 0 ? ExitClean : ExitFindings;
}

} // namespace

const Command checkCommand{"check",
                           "FILE",
                           1,
                           1,
                           {{"--strict", nullptr, "Read with validation on: the first rejected value ends the read."}},
                           "Reads FILE and reports every finding with its level, the path of the element\n"
                           "it concerns and, where known, its line.\n"
                           "Exit 0 without findings, 1 with findings, 2 when FILE cannot be read.",
                           runCheck};

} // namespace orvexcfg
