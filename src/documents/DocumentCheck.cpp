// The check of one whole document: the reader's findings while it reads,
// Check's afterwards, each placed at the path and line of what it concerns,
// and merged so that one mistake is one finding.

#include <orvex/DocumentCheck.h>
#include <orvex/Documents.h>
#include <orvex/MachineConfiguration.h>

#include "../runtime/Findings.h"
#include "../serialization/ReadNotes.h"
#include "DocumentParts.h"
#include "DocumentText.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <memory>
#include <optional>

namespace orvex {
namespace {

using detail::ReadState;

bool refusesValue(Rule rule)
{
    return rule == Rule::ValueOutOfRange || rule == Rule::NotAKey || rule == Rule::ListItemIncomplete;
}

// The one rule of severities: what keeps the document from being read, or
// what it lacks, is an error; a value a field refuses, which the reader
// keeps, is a warning unless strict; what the reader only notes is a warning.
Severity severityOf(Rule rule, bool strict)
{
    switch (rule) {
    case Rule::ValueOutOfRange:
    case Rule::NotAKey:
    case Rule::ListItemIncomplete:
        return strict ? Severity::Error : Severity::Warning;
    case Rule::LenientText:
    case Rule::UnknownName:
    case Rule::MisplacedName:
    case Rule::Repeat:
    case Rule::StrayText:
        return Severity::Warning;
    default:
        return Severity::Error;
    }
}

QString parentOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString lastStep(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString stepName(const QString& step)
{
    return step.section(QLatin1Char('['), 0, 0);
}

// Two messages about one place as one: after a sentence, the next one; else
// a clause.
QString joined(const QString& first, const QString& second)
{
    const bool sentence = first.endsWith(QLatin1Char('.')) || first.endsWith(QLatin1Char('?'));
    return first + (sentence ? QStringLiteral(" ") : QStringLiteral("; ")) + second;
}

Severity graver(Severity a, Severity b)
{
    return a == Severity::Error || b == Severity::Error ? Severity::Error : Severity::Warning;
}

// Takes the findings of one read and one Check of a document.
class Collector : public FindingSink
{
public:
    explicit Collector(bool strict) : m_strict(strict) {}

    void Log(VANTEL::LogLevel, const QString&, bool) override {} // every report comes as a finding too
    void found(const Finding& finding) override
    {
        if (finding.rule == Rule::NotWellFormed)
            return; // the read's result says where it stopped
        Finding taken = finding;
        taken.severity = severityOf(finding.rule, m_strict);
        if (m_checking)
            m_fromCheck.append(taken);
        else
            addMerged(taken);
    }

    void checking() { m_checking = true; }

    // Places Check's findings by the elements the read met and gives every
    // finding in document order.
    QVector<Finding> finish(const QHash<QString, ReadState::Position>& starts)
    {
        m_starts = &starts;
        for (Finding& finding : m_fromCheck)
            addFromCheck(finding);
        dropRefusedItemsWithFindings();
        // Findings without a line (binary forms) keep their order, first.
        std::stable_sort(m_findings.begin(), m_findings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        return m_findings;
    }

private:
    // Reports at the same place are one finding: a refused value and the
    // note on its text, say. A value refusal leads, as it is the graver.
    void addMerged(Finding finding)
    {
        if (!m_findings.isEmpty()) {
            Finding& last = m_findings.last();
            if (last.fullPath() == finding.fullPath() && last.line == finding.line && finding.line > 0) {
                if (last.message.contains(finding.message))
                    return;
                if (refusesValue(finding.rule) && last.rule != finding.rule) {
                    finding.message = joined(finding.message, last.message);
                    if (finding.written.isNull())
                        finding.written = last.written;
                    finding.severity = graver(finding.severity, last.severity);
                    last = finding;
                } else {
                    last.message = joined(last.message, finding.message);
                    last.severity = graver(last.severity, finding.severity);
                }
                return;
            }
        }
        m_findings.append(std::move(finding));
    }

    void addFromCheck(Finding& finding)
    {
        const QString missing = missingAncestor(finding.path);
        if (!missing.isNull()) {
            // Everything below an element the document lacks is one finding.
            const QString name = stepName(lastStep(missing));
            Finding element;
            element.rule = Rule::RequiredMissing;
            element.severity = Severity::Error;
            element.className = name;
            element.path = parentOf(missing);
            element.field = name;
            element.message = QStringLiteral("the required element '%1' is missing").arg(name);
            finding = element;
        }
        for (Finding& earlier : m_findings) {
            if (earlier.fullPath() == finding.fullPath())
                return; // the read reported it already, or Check did
            if (finding.rule == Rule::RequiredMissing && explainsMissing(earlier, finding)) {
                const QString therefore =
                    QStringLiteral("The required %1 '%2' is therefore missing.")
                        .arg(finding.fieldIndex < 0 ? QStringLiteral("element") : QStringLiteral("value"),
                             finding.field);
                if (!earlier.message.contains(therefore))
                    earlier.message = joined(earlier.message, therefore);
                earlier.severity = graver(earlier.severity, finding.severity);
                return;
            }
        }
        placeAt(finding);
        addMerged(finding);
    }

    // Whether `earlier` is a misspelt or misplaced name that is why the
    // element or value `missing` is absent.
    static bool explainsMissing(const Finding& earlier, const Finding& missing)
    {
        if (earlier.rule == Rule::MisplacedName)
            return earlier.field == missing.field && (!earlier.attribute || earlier.path == missing.path);
        return earlier.rule == Rule::UnknownName && earlier.path == missing.path && earlier.meant == missing.field;
    }

    // The topmost element on `path` that the document does not hold, or null.
    QString missingAncestor(const QString& path) const
    {
        QString missing;
        if (m_starts->isEmpty())
            return missing; // not read from XML: nothing to tell what the document held
        for (QString at = path; !at.isEmpty() && !m_starts->contains(at); at = parentOf(at))
            missing = at;
        return missing;
    }

    // At the nearest element on the finding's path that the document holds.
    void placeAt(Finding& finding) const
    {
        for (QString at = finding.path;; at = parentOf(at)) {
            const auto start = m_starts->constFind(at);
            if (start != m_starts->constEnd()) {
                finding.line = start->line;
                finding.column = start->column;
                return;
            }
            if (at.isEmpty())
                return;
        }
    }

    // A list item that lacks what it needs is refused when it is appended;
    // the findings inside it say what it lacks, so its refusal adds nothing.
    void dropRefusedItemsWithFindings()
    {
        const auto explainedInside = [this](const Finding& item) {
            const QString inside = item.fullPath() + QLatin1Char('/');
            return item.rule == Rule::ListItemIncomplete && item.item > 0 &&
                   std::any_of(m_findings.begin(), m_findings.end(), [&](const Finding& other) {
                       return (other.path + QLatin1Char('/')).startsWith(inside);
                   });
        };
        m_findings.erase(std::remove_if(m_findings.begin(), m_findings.end(), explainedInside), m_findings.end());
    }

    bool m_strict;
    bool m_checking = false;
    QVector<Finding> m_findings;
    QVector<Finding> m_fromCheck;
    const QHash<QString, ReadState::Position>* m_starts = nullptr;
};

Finding documentFinding(Rule rule, qint64 line, qint64 column, const QString& message)
{
    Finding finding;
    finding.rule = rule;
    finding.severity = Severity::Error;
    finding.className = MachineConfiguration::GetStaticObjectName();
    finding.line = line;
    finding.column = line > 0 ? qMax<qint64>(column, 1) : 0;
    finding.message = message;
    return finding;
}

// What keeps a document from being read at all, found before the reader
// would report it far from where it stands.
std::optional<Finding> unreadable(const QByteArray& data, DocumentForm form)
{
    if (data.trimmed().isEmpty())
        return documentFinding(Rule::NotWellFormed, 1, 1, QStringLiteral("the document is empty"));
    const auto bad = form == DocumentForm::Xml ? documents::undeclaredByte(data) : std::nullopt;
    if (!bad)
        return std::nullopt;
    return documentFinding(Rule::NotWellFormed, bad->line, bad->column,
                           QStringLiteral("byte 0x%1 is not UTF-8, the encoding the document %2; declare the encoding "
                                          "it is written in (such as encoding=\"ISO-8859-1\")")
                               .arg(bad->byte, 2, 16, QLatin1Char('0'))
                               .arg(bad->declared ? QStringLiteral("declares") : QStringLiteral("has by default")));
}

// The one finding for a document the reader stopped in: where and why, with
// what the reader's own message leaves out.
Finding stoppedAt(const QByteArray& data, DocumentForm form, const DocumentError& error)
{
    if (form != DocumentForm::Xml)
        return documentFinding(Rule::BinaryRecordDamaged, 0, 0, error.message);
    // A report about the root element itself comes without a place.
    Finding finding =
        documentFinding(Rule::NotWellFormed, error.line > 0 ? error.line : documents::lineOfFirstStartTag(data),
                        error.column + 1, error.message);
    // Which element the end tag meets, which may start far above it.
    if (const auto open = documents::elementAtMismatch(data))
        finding.message +=
            QStringLiteral(" The element open here is '%1', from line %2.").arg(open->name).arg(open->line);
    // A tag left unfinished shows only where the next one starts.
    if (const auto start = documents::unfinishedTag(data, error.line, error.column)) {
        finding.message += QStringLiteral(" The tag here is not finished (a quote or its '>' is missing); the "
                                          "reader stopped at line %1, column %2.")
                               .arg(finding.line)
                               .arg(finding.column);
        finding.line = start->line;
        finding.column = start->column;
    }
    return finding;
}

} // namespace

QVector<Finding> checkDocument(const QByteArray& data, const CheckOptions& options)
{
    const DocumentForm form = detectDocumentForm(data.left(8), data.size());
    if (const auto finding = unreadable(data, form))
        return {*finding};
    MachineConfiguration root;
    const auto collector = std::make_shared<Collector>(options.strict);
    root.SetLogger(collector);
    root.SetValidate(false);
    ReadState read(*collector);
    DocumentError error;
    {
        const detail::PlaceScope scope(*collector, read);
        error = readDocument(root, data, form);
    }
    // One finding where the reader stopped, and nothing about the content
    // it never reached, nor about what it read before in a structure the
    // error leaves in doubt (an element left open reads its siblings as its
    // children).
    if (error.failed())
        return {stoppedAt(data, form, error)};
    collector->checking();
    root.Check(true);
    return collector->finish(read.starts());
}

QVector<Finding> checkDocument(QIODevice& device, const CheckOptions& options)
{
    return checkDocument(device.readAll(), options);
}

QVector<Finding> checkDocumentFile(const QString& path, const CheckOptions& options)
{
    QFile file(path);
    const DocumentError error = openDocumentFile(file);
    if (error.failed())
        return {documentFinding(Rule::NotReadable, 0, 0, error.message)};
    return checkDocument(file, options);
}

} // namespace orvex
