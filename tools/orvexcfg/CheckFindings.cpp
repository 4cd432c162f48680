#include "CheckFindings.h"

#include <orvex/MachineConfiguration.h>

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <orvex/Paths.h>
#include <orvex/Reflection.h>

namespace orvexcfg {
namespace {

using orvex::ReadNote;
namespace reflect = orvex::reflect;

QString ruleOf(ReadNote::Kind kind)
{
    switch (kind) {
    case ReadNote::Kind::Text:
        return QStringLiteral("text");
    case ReadNote::Kind::UnknownElement:
        return QStringLiteral("unknown-element");
    case ReadNote::Kind::MisplacedElement:
        return QStringLiteral("misplaced-element");
    case ReadNote::Kind::UnknownAttribute:
        return QStringLiteral("unknown-attribute");
    case ReadNote::Kind::Repeat:
        return QStringLiteral("repeat");
    case ReadNote::Kind::StrayText:
        return QStringLiteral("stray-text");
    }
    return QString();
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

// The field a Check report is about: "Logging: Please set LoggingPort properly."
QString fieldOfCheckReport(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("Please set (\\S+) properly"));
    return pattern.match(text).captured(1);
}

// The name of the element or attribute at the end of `path`.
QString nameAt(const QString& path)
{
    const QString step = stepName(lastStep(path));
    return step.startsWith(QLatin1Char('@')) ? step.mid(1) : step;
}

// Whether `earlier` is a misspelt or misplaced element, or a misspelt
// attribute, that is why the element or field at `missing` is absent.
bool explainsMissing(const Finding& earlier, const QString& missing)
{
    if (earlier.rule == QLatin1String("misplaced-element"))
        return lastStep(earlier.path) == stepName(lastStep(missing));
    const bool misspelt =
        earlier.rule == QLatin1String("unknown-element") || earlier.rule == QLatin1String("unknown-attribute");
    return misspelt && parentOf(earlier.path) == parentOf(missing) &&
           earlier.message.endsWith(QStringLiteral("'%1'?").arg(nameAt(missing)));
}

// Two messages about one place as one: after a sentence, the next one; else
// a clause.
QString joined(const QString& first, const QString& second)
{
    const bool sentence = first.endsWith(QLatin1Char('.')) || first.endsWith(QLatin1Char('?'));
    return first + (sentence ? QStringLiteral(" ") : QStringLiteral("; ")) + second;
}

bool hasNoDefault(const reflect::FieldInfo& field)
{
    return !field.hasDefault && field.defaultText.isNull();
}

// The branches a choice element offers.
QString branchNames(const reflect::ElementBase& element)
{
    const reflect::ClassInfo& info = reflect::classOf(element);
    QStringList names;
    for (int i = 0; i < info.fieldCount; ++i)
        names.append(info.fields[i].xmlName);
    return names.join(QStringLiteral(" or "));
}

} // namespace

FindingCollector::FindingCollector(bool strict) : m_strict(strict) {}

QString FindingCollector::currentPath() const
{
    return m_path;
}

// The path grows and shrinks by one step per element, so that following the
// reader costs no more than the elements it reads.
void FindingCollector::enterElement(const QString& name, int item, qint64 line, qint64 column)
{
    m_pathLengths.append(m_path.size());
    if (m_pathLengths.size() > 1) {
        if (!m_path.isEmpty())
            m_path += QLatin1Char('/');
        m_path += name;
        if (item >= 0)
            m_path += QLatin1Char('[') + QString::number(item + 1) + QLatin1Char(']');
    }
    m_startOf.insert(m_path, {line, column + 1});
}

void FindingCollector::leaveElement()
{
    m_lastLeft = lastStep(m_path);
    m_path.truncate(m_pathLengths.takeLast());
}

void FindingCollector::noted(const ReadNote& note)
{
    const QString name = note.attribute ? QLatin1Char('@') + note.name : note.name;
    const QString path = name.isEmpty() ? currentPath() : orvex::joinPath(currentPath(), name);
    addMerged({note.line, note.column + 1, VANTEL::WARNING, path, ruleOf(note.kind), note.message});
}

void FindingCollector::Log(VANTEL::LogLevel level, const QString& text, bool)
{
    addMerged({0, 0, level, QString(), QStringLiteral("xml"), text});
}

void FindingCollector::LogFrom(const VANTEL::IVTObject& source, VANTEL::LogLevel level, const QString& text, bool)
{
    const QXmlStreamReader* reader = this->reader();
    if (!reader) {
        m_checkReports.append({&source, level, text}); // paths are known once Check is over
    } else if (!reader->hasError()) {
        // After an error the read ends there, and what it returns says where and why.
        addFromRead(level, text);
    }
}

// A value a setter refused, or the reader's own report, while the reader
// stands on the end tag of the field (or of a list item just read).
void FindingCollector::addFromRead(VANTEL::LogLevel level, const QString& text)
{
    const QXmlStreamReader& reader = *this->reader();
    QString path = currentPath();
    if (reader.isEndElement()) {
        const QString name = reader.name().toString();
        path = orvex::joinPath(path, stepName(m_lastLeft) == name ? m_lastLeft : name);
    }
    addMerged({reader.lineNumber(), reader.columnNumber() + 1, m_strict ? VANTEL::ERROR : level, path,
               QStringLiteral("value"), text});
}

void FindingCollector::addFromCheck(const VANTEL::IVTObject& source, VANTEL::LogLevel level, const QString& text)
{
    const QString elementPath = m_pathOf.value(&source);
    const QString field = fieldOfCheckReport(text);
    const auto* element = dynamic_cast<const reflect::ElementBase*>(&source);
    const int index = element && !field.isEmpty() ? reflect::classOf(*element).fieldByXmlName(field) : -1;
    const bool attribute = index >= 0 && reflect::classOf(*element).fields[index].attribute;
    const QString step = attribute ? QLatin1Char('@') + field : field;
    Finding finding{
        0,   0, level, field.isEmpty() ? elementPath : orvex::joinPath(elementPath, step), QStringLiteral("choice"),
        text};
    const QString missing = missingAncestor(elementPath);
    if (!missing.isNull()) {
        // Everything below an element the document lacks is one finding.
        finding.path = missing;
        finding.rule = QStringLiteral("required");
        finding.message = QStringLiteral("the required element '%1' is missing").arg(stepName(lastStep(missing)));
    } else if (!field.isEmpty()) {
        const bool set = index >= 0 && reflect::isSet(*element, index);
        finding.rule = set ? QStringLiteral("value") : QStringLiteral("required");
        if (set)
            addValueDetail(finding, *element, field);
        else if (index >= 0 && hasNoDefault(reflect::classOf(*element).fields[index]))
            finding.message += QStringLiteral(" It has no default and must be filled in.");
    } else if (element) {
        finding.message += QStringLiteral(". One of its branches must be filled in: %1.").arg(branchNames(*element));
    }
    for (Finding& earlier : m_findings) {
        if (earlier.path == finding.path)
            return; // the read reported it already, or Check did
        if (finding.rule == QLatin1String("required") && explainsMissing(earlier, finding.path)) {
            const QString owner = parentOf(finding.path);
            const QString lacks = QStringLiteral("'%1' lacks '%2', which it requires")
                                      .arg(owner.isEmpty() ? orvex::MachineConfiguration::GetStaticObjectName()
                                                           : stepName(lastStep(owner)),
                                           nameAt(finding.path));
            // Each field of a missing element is reported; it lacks one thing.
            if (!earlier.message.contains(lacks))
                earlier.message = joined(earlier.message, lacks);
            earlier.level = qMin(earlier.level, finding.level);
            return;
        }
    }
    placeAt(finding, finding.rule == QLatin1String("required") ? parentOf(finding.path) : elementPath);
    addMerged(finding);
}

// The topmost element on `path` that the document does not hold, or null.
QString FindingCollector::missingAncestor(const QString& path) const
{
    QString missing;
    if (m_startOf.isEmpty())
        return missing; // not read from XML: nothing to tell what the document held
    for (QString at = path; !at.isEmpty() && !m_startOf.contains(at); at = parentOf(at))
        missing = at;
    return missing;
}

// The line of the nearest element on `elementPath` that the document holds.
void FindingCollector::placeAt(Finding& finding, const QString& elementPath) const
{
    for (QString at = elementPath;; at = parentOf(at)) {
        const auto start = m_startOf.constFind(at);
        if (start != m_startOf.constEnd()) {
            finding.line = start->line;
            finding.column = start->column;
            return;
        }
        if (at.isEmpty())
            return;
    }
}

// What a terse message about a refused value leaves out: the value, and the
// range or the keys it should have.
void FindingCollector::addValueDetail(Finding& finding, const reflect::ElementBase& element, const QString& field) const
{
    const int index = reflect::classOf(element).fieldByXmlName(field);
    if (index < 0 || finding.message.contains(QLatin1String("it reads as")))
        return;
    const reflect::FieldInfo& info = reflect::classOf(element).fields[index];
    QString detail;
    const QString keys =
        info.kind == reflect::FieldKind::Enum ? info.enumeration->keys.join(QStringLiteral(", ")) : QString();
    if (info.kind == reflect::FieldKind::Enum && hasNoDefault(info))
        detail = QStringLiteral("it has no default and must be filled in with one of %1").arg(keys);
    else if (info.kind == reflect::FieldKind::Enum)
        detail = QStringLiteral("it is none of %1").arg(keys);
    else if (info.ranged)
        detail = QStringLiteral("it is %1, valid %2 to %3")
                     .arg(reflect::textOf(element, index))
                     .arg(info.low)
                     .arg(info.high);
    if (detail.isEmpty())
        return;
    if (finding.message.endsWith(QLatin1Char('.')))
        finding.message += QLatin1Char(' ') + detail.left(1).toUpper() + detail.mid(1) + QLatin1Char('.');
    else
        finding.message += QStringLiteral("; ") + detail;
}

void FindingCollector::finish(const reflect::ElementBase& root)
{
    const bool needsPaths =
        !m_checkReports.isEmpty() || std::any_of(m_findings.begin(), m_findings.end(),
                                                 [](const Finding& f) { return f.rule == QLatin1String("value"); });
    if (!needsPaths)
        return; // a clean document: nothing to place
    // Every element the tree holds, by path. A required child that the
    // document lacks is reported from the element its parent holds for it,
    // unset as it is, so unset child elements get their paths too.
    orvex::forEachElementWithPath(root, orvex::WalkChildren::Held,
                                  [this](const reflect::ElementBase& element, const QString& path) {
                                      m_pathOf.insert(static_cast<const VANTEL::IVTObject*>(&element), path);
                                      m_elementAt.insert(path, &element);
                                  });
    for (Finding& finding : m_findings) {
        if (finding.rule != QLatin1String("value"))
            continue;
        const reflect::ElementBase* element = m_elementAt.value(parentOf(finding.path));
        if (element)
            addValueDetail(finding, *element, lastStep(finding.path));
    }
    for (const CheckReport& report : qAsConst(m_checkReports))
        addFromCheck(*report.source, report.level, report.text);
    m_checkReports.clear();
    dropRefusedItemsWithFindings();
}

// A list item that lacks what it needs is refused when it is appended; the
// findings inside it say what it lacks, so its refusal adds nothing.
void FindingCollector::dropRefusedItemsWithFindings()
{
    const auto explainedInside = [this](const Finding& item) {
        return item.rule == QLatin1String("value") && item.message.contains(QLatin1String("Tried to append")) &&
               std::any_of(m_findings.begin(), m_findings.end(),
                           [&](const Finding& inside) { return inside.path.startsWith(item.path + QLatin1Char('/')); });
    };
    m_findings.erase(std::remove_if(m_findings.begin(), m_findings.end(), explainedInside), m_findings.end());
}

void FindingCollector::add(Finding finding)
{
    addMerged(std::move(finding));
}

// Reports at the same place are one finding: a refused value and the note on
// its text, say. A value refusal leads, as it is the graver.
void FindingCollector::addMerged(Finding finding)
{
    if (!m_findings.isEmpty()) {
        Finding& last = m_findings.last();
        if (last.path == finding.path && last.line == finding.line && finding.line > 0) {
            if (last.message.contains(finding.message))
                return;
            const bool leads = finding.rule == QLatin1String("value") && last.rule != finding.rule;
            last.message = leads ? joined(finding.message, last.message) : joined(last.message, finding.message);
            if (leads)
                last.rule = finding.rule;
            last.level = qMin(last.level, finding.level);
            return;
        }
    }
    m_findings.append(std::move(finding));
}

} // namespace orvexcfg
