/*
 * Turns findings into text: stable names for rules and severities, a finding's full path, and a
 * description for a person. describe picks a helper by rule; each helper builds its sentence from
 * the finding's written, readsAs, allowed and defaultText fields. Rules without a helper fall back
 * to the finding's own message.
 */
#include <orvex/Finding.h>

#include <orvex/Paths.h>

namespace orvex {

QString ruleName(Rule rule)
{
    // The names are lowercase and hyphenated. A Rule value outside these cases falls through to a
    // null QString.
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
    // Every severity other than Error is named warning.
    return severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

QString Finding::fullPath() const
{
    // A finding with no field is about the element as a whole, so its path is already complete.
    if (field.isEmpty())
        return path;
    const QString step = attribute ? QLatin1Char('@') + field : field;
    // An attribute's step gets a leading '@', and only an item above 0 adds an item step. For
    // example, field "Port" as an attribute with item 2 passes itemStep("@Port", 2) to joinPath.
    return joinPath(path, item > 0 ? itemStep(step, item) : step);
}

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// "AzOffset: 400 is outside 0..360": the number it reads as, else the text.
QString refusedValue(const Finding& finding)
{
    // The value the text reads as is preferred over the raw written text.
    const QString value = !finding.readsAs.isNull() ? finding.readsAs : finding.written;
    if (value.isNull())
        return QStringLiteral("a null text is no value");
    // With no allowed range to name, the message only says the value is refused.
    if (finding.allowed.isNull())
        return QStringLiteral("'%1' is refused").arg(value);
    return QStringLiteral("%1 is outside %2").arg(value, finding.allowed);
}

// "DbType: 'qpsql' is not one of QPSQL | QOCI (keys are case-sensitive)"
QString notAKey(const Finding& finding)
{
    if (finding.field.isEmpty()) // a choice given no branch
        return QStringLiteral("no branch is selected; one of %1 must be").arg(finding.allowed);
    // An empty key where there is no default: the text a writer leaves for it.
    if (finding.written.isEmpty() && !finding.written.isNull() && finding.defaultText.isNull())
        return QStringLiteral("empty; it has no default and must be filled in with one of %1").arg(finding.allowed);
    // Written text is quoted. A readsAs value, such as the number of a stored enumeration value
    // that has no key, is shown bare.
    const QString value = !finding.written.isNull() ? quoted(finding.written) : finding.readsAs;
    QString text = QStringLiteral("%1 is not one of %2").arg(value, finding.allowed);
    // This split relies on allowed being joined with " | ", as allowedOf in Findings.cpp builds it
    // for enumerations.
    const QStringList keys = finding.allowed.split(QStringLiteral(" | "));
    // A hint is added only when the text is not a key but matches one after trimming with case
    // ignored. For example, " QPSQL" matches exactly once trimmed and gets "(blanks count)";
    // "qpsql" matches only without case and gets "(keys are case-sensitive)".
    if (!finding.written.isNull() && !keys.contains(finding.written) &&
        keys.contains(finding.written.trimmed(), Qt::CaseInsensitive)) {
        text += keys.contains(finding.written.trimmed()) ? QStringLiteral(" (blanks count)")
                                                         : QStringLiteral(" (keys are case-sensitive)");
    }
    return text;
}

QString requiredMissing(const Finding& finding)
{
    // A negative fieldIndex means a whole element is missing. It is named by its field name, or
    // else by its class name.
    if (finding.fieldIndex < 0)
        return QStringLiteral("the required element '%1' is missing")
            .arg(finding.field.isEmpty() ? finding.className : finding.field);
    // Only a null defaultText means there is no default, so an empty default is still shown, as
    // "".
    if (!finding.defaultText.isNull())
        return QStringLiteral("required (its default is \"%1\")").arg(finding.defaultText);
    QString text = QStringLiteral("required; it has no default and must be filled in");
    if (!finding.allowed.isNull())
        text += QStringLiteral(" with one of %1").arg(finding.allowed);
    return text;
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
        return QStringLiteral("no branch is given; one of %1 must be filled in").arg(finding.allowed);
    case Rule::ListItemIncomplete:
        return QStringLiteral("the item lacks required values");
    default:
        return finding.message;
    }
}

// The out-of-line destructor gives FindingSink a single place for its virtual table.
FindingSink::~FindingSink() = default;

} // namespace orvex
