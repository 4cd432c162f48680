#include <orvex/Finding.h>

namespace orvex {

QString ruleName(Rule rule)
{
    switch (rule) {
    case Rule::ValueOutOfRange:
        return QStringLiteral("value-out-of-range");
    case Rule::NotAKey:
        return QStringLiteral("not-a-key");
    case Rule::RequiredMissing:
        return QStringLiteral("required-missing");
    case Rule::LenientText:
        return QStringLiteral("lenient-text");
    case Rule::UnknownName:
        return QStringLiteral("unknown-name");
    case Rule::MisplacedName:
        return QStringLiteral("misplaced-name");
    case Rule::Repeat:
        return QStringLiteral("repeat");
    case Rule::StrayText:
        return QStringLiteral("stray-text");
    case Rule::NotWellFormed:
        return QStringLiteral("not-well-formed");
    case Rule::ListItemIncomplete:
        return QStringLiteral("list-item-incomplete");
    case Rule::ChoiceNotInitialised:
        return QStringLiteral("choice-not-initialised");
    case Rule::BinaryRecordDamaged:
        return QStringLiteral("binary-record-damaged");
    case Rule::TextNotCarried:
        return QStringLiteral("text-not-carried");
    case Rule::NotWritten:
        return QStringLiteral("not-written");
    case Rule::NotReadable:
        return QStringLiteral("not-readable");
    }
    return QString();
}

QString severityName(Severity severity)
{
    return severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

QString Finding::fullPath() const
{
    if (field.isEmpty())
        return path;
    QString step = attribute ? QLatin1Char('@') + field : field;
    if (item > 0)
        step += QLatin1Char('[') + QString::number(item) + QLatin1Char(']');
    return path.isEmpty() ? step : path + QLatin1Char('/') + step;
}

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The name a finding about a value starts with: the field, or the element.
QString subject(const Finding& finding)
{
    return finding.field.isEmpty() ? finding.className : finding.field;
}

// "AzOffset: 400 is outside 0..360"; a value without text is named by what
// it reads as.
QString refusedValue(const Finding& finding)
{
    const QString value = !finding.written.isNull() ? finding.written : finding.readsAs;
    if (value.isNull())
        return QStringLiteral("%1: a null text is not a value").arg(subject(finding));
    if (finding.allowed.isNull())
        return QStringLiteral("%1: %2 is refused").arg(subject(finding), value);
    return QStringLiteral("%1: %2 is outside %3").arg(subject(finding), value, finding.allowed);
}

// "DbType: 'qpsql' is not one of QPSQL | QOCI (keys are case-sensitive)"
QString notAKey(const Finding& finding)
{
    const QString value = !finding.written.isNull() ? quoted(finding.written) : finding.readsAs;
    QString text = QStringLiteral("%1: %2 is not one of %3").arg(subject(finding), value, finding.allowed);
    const QStringList keys = finding.allowed.split(QStringLiteral(" | "));
    const bool caseOnly = !finding.written.isNull() && keys.contains(finding.written.trimmed(), Qt::CaseInsensitive) &&
                          !keys.contains(finding.written.trimmed());
    if (caseOnly)
        text += QStringLiteral(" (keys are case-sensitive)");
    return text;
}

QString requiredMissing(const Finding& finding)
{
    if (finding.field.isEmpty() && finding.fieldIndex < 0)
        return QStringLiteral("%1 is required").arg(finding.className);
    if (finding.defaultText.isNull())
        return QStringLiteral("%1 is required; it has no default and must be filled in").arg(finding.field);
    return QStringLiteral("%1 is required (its default is \"%2\")").arg(finding.field, finding.defaultText);
}

} // namespace

QString describe(const Finding& finding)
{
    switch (finding.rule) {
    case Rule::ValueOutOfRange:
        return refusedValue(finding);
    case Rule::NotAKey:
        return notAKey(finding);
    case Rule::RequiredMissing:
        return requiredMissing(finding);
    case Rule::ChoiceNotInitialised:
        return QStringLiteral("%1: one of %2 must be given").arg(finding.className, finding.allowed);
    case Rule::ListItemIncomplete:
        return QStringLiteral("%1: an item lacks required values").arg(subject(finding));
    default:
        return finding.message;
    }
}

FindingSink::~FindingSink() = default;

} // namespace orvex
