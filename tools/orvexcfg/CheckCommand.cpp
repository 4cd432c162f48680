// orvexcfg check: every finding of a document, with the path of the element
// it concerns and, where known, its line.

#include "Cli.h"
#include "Documents.h"
#include "FieldPath.h"

#include <OrvexDB.h>

#include <QFileInfo>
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

} // namespace

int runCheck(const QStringList& args)
{
    const Arguments arguments = parseArguments(args, {QStringLiteral("--strict")}, {}, 1, 1);
    const QString file = arguments.positional.at(0);
    const bool strict = arguments.has(QStringLiteral("--strict"));
    const QFileInfo fileInfo(file);
    if (!fileInfo.isFile() || !fileInfo.isReadable())
        throw UsageError{
            QStringLiteral("%1: cannot read: %2")
                .arg(file, fileInfo.exists() ? QStringLiteral("not a readable file") : QStringLiteral("no such file"))};

    Form form = Form::Xml;
    auto logger = std::make_shared<FindingLogger>();
    std::shared_ptr<orvex::MachineConfiguration> root;
    {
        // Binary forms are checked too; XML goes through the library's document reader.
        QFile probe(file);
        if (probe.open(QIODevice::ReadOnly)) {
            const QByteArray head = probe.read(64).trimmed();
            if (!head.startsWith('<') && !head.startsWith("\xEF\xBB\xBF"))
                loadDocument(file, &form);
        }
    }
    XmlOutline outline;
    if (form == Form::Xml) {
        outline = outlineXml(file);
        root = OrvexDB(file).readXMLFile(logger, strict);
        if (!root)
            throw UsageError{QStringLiteral("%1: cannot open the file").arg(file)};
    } else {
        root = loadDocument(file);
        root->SetLogger(logger);
        root->SetValidate(strict);
        try {
            root->Check(true);
        } catch (const VANTEL::VTException&) {
        }
    }

    // The path of every element the tree holds. A required child that the
    // document lacks is reported from the element its parent holds for it,
    // unset as it is, so unset child elements get their paths too.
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
    walk(*root, QString());

    int errors = 0;
    int warnings = 0;
    for (const Finding& finding : logger->findings) {
        QString where;
        qint64 line = 0;
        const auto known = pathOf.constFind(finding.source);
        const XmlOutline::Span* span =
            finding.offset >= 0 ? outline.spanAt(finding.offset, finding.sourceClass) : nullptr;
        if (span) {
            // Made while reading: the element around the reader's position.
            where = span->path.isEmpty() ? root->GetObjectName() : span->path;
            line = finding.line;
        } else if (known != pathOf.constEnd() &&
                   (known->isEmpty() ||
                    known->section(QLatin1Char('/'), -1).section(QLatin1Char('['), 0, 0) == finding.sourceClass)) {
            where = known->isEmpty() ? root->GetObjectName() : *known;
            line = outline.lineOfPath.value(*known);
        } else if (!finding.sourceClass.isEmpty()) {
            where = finding.sourceClass;
        }
        (finding.level == VANTEL::ERROR ? errors : warnings)++;
        out() << file;
        if (line > 0)
            out() << ':' << line;
        out() << ": " << VANTEL::LogLevelName(finding.level);
        if (!where.isEmpty())
            out() << ": " << where;
        out() << ": " << finding.text << '\n';
    }
    if (errors + warnings == 0)
        out() << file << ": no findings\n";
    else
        out() << file << ": " << errors << " error(s), " << warnings << " warning(s)\n";
    return errors + warnings == 0 ? ExitClean : ExitFindings;
}

} // namespace orvexcfg
