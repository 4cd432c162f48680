/*
 * Converts a configuration tree to bytes in a chosen form only when reading those bytes back gives
 * an equal tree. It also finds where reading a document altered what its text says, so that a
 * command rewriting it can refuse or announce the change. changedReadings sorts the library's
 * check findings into three kinds of change, and admitChangedReadings prints them and lets force
 * decide; outputSays quotes what the written text would hold.
 */
#include "CheckedConversion.h"

#include "Cli.h"

#include <orvex/DocumentCheck.h>

#include <orvex/Paths.h>
#include <orvex/Reflection.h>
#include <orvex/XmlCharacters.h>

namespace orvexcfg {

// Expects a non-null problems list that starts empty: the result is empty whenever the list ends
// up non-empty, entries it held on entry included. For XML, text it cannot carry stops the
// conversion before anything is written.
QByteArray convertChecked(const orvex::MachineConfiguration& root, Form form, QStringList* problems)
{
    if (form == Form::Xml) {
        for (const orvex::UncarriableText& found : orvex::findUncarriableText(root))
            *problems << orvex::describe(found);
        if (!problems->isEmpty())
            return QByteArray();
    }
    const QByteArray data = orvex::writeDocument(root, form);
    // Reads into a fresh tree so the comparison only sees what the bytes carry; on a mismatch
    // differingFields names each differing field path, joined with commas.
    orvex::MachineConfiguration back;
    const orvex::DocumentError error = orvex::readDocument(back, data, form);
    if (error.failed())
        *problems << QStringLiteral("the %1 form does not read back: %2").arg(formName(form), error.message);
    else if (!(back == root))
        *problems << QStringLiteral("the %1 form reads back differently at: %2")
                         .arg(formName(form), orvex::reflect::differingFields(root, back).join(QStringLiteral(", ")));
    return problems->isEmpty() ? data : QByteArray();
}

namespace {

// What the document written from `root` says at `change`.
QString outputSays(const ChangedReading& change, orvex::MachineConfiguration& root)
{
    switch (change.kind) {
    case ChangedReading::Value: {
        orvex::PathTarget target;
        QString error;
        // Only a path that resolves to one field of an element, not to a list item, has a text to
        // quote; any other path breaks out of the switch to the generic wording below.
        if (!orvex::findPath(root, change.path, &target, &error) || target.field < 0 || target.item >= 0)
            break;
        return QStringLiteral("the output says '%1'").arg(orvex::reflect::textOf(*target.element, target.field));
    }
    case ChangedReading::Repeat:
        return QStringLiteral("the output holds the last one only");
    case ChangedReading::Lost:
        return QStringLiteral("the output leaves it out");
    }
    return QStringLiteral("the output says it otherwise");
}

} // namespace

QVector<ChangedReading> changedReadings(const QByteArray& data)
{
    QVector<ChangedReading> changes;
    for (const orvex::Finding& finding : orvex::checkDocument(data)) {
        ChangedReading::Kind kind;
        switch (finding.rule) {
        case orvex::Rule::LenientText:
            kind = ChangedReading::Value;
            break;
        case orvex::Rule::NotAKey:
            // A text that is no key reads as no value; a stored one has no text.
            if (finding.written.isNull())
                continue;
            kind = ChangedReading::Value;
            break;
        case orvex::Rule::Repeat:
            kind = ChangedReading::Repeat;
            break;
        case orvex::Rule::UnknownName:
        case orvex::Rule::MisplacedName:
        case orvex::Rule::StrayText:
            kind = ChangedReading::Lost;
            break;
        // Findings under any other rule are not changed readings and are skipped.
        default:
            continue;
        }
        changes << ChangedReading{kind, finding.line, finding.column, finding.fullPath(), orvex::describe(finding)};
    }
    return changes;
}

bool admitChangedReadings(const char* command, const QString& source, const QVector<ChangedReading>& changes,
                          const orvex::MachineConfiguration& root, bool force)
{
    // An empty list admits the write at once, printing nothing.
    if (changes.isEmpty())
        return true;
    orvex::MachineConfiguration written = root; // a copy to look into; nothing of it changes
    for (const ChangedReading& change : changes) {
        out() << source;
        if (change.line > 0)
            out() << ':' << change.line << ':' << qMax<qint64>(change.column, 1);
        out() << ": " << (change.path.isEmpty() ? root.GetObjectName() : change.path) << ": " << change.message;
        if (force)
            out() << "; " << outputSays(change, written);
        out() << '\n';
    }
    // Each change has already been listed; the refusal counts them, so two changes give "in 2
    // place(s)". The return value tells the caller whether to write.
    if (!force)
        out() << "orvexcfg " << command << ": " << source << ": refused: in " << changes.size()
              << " place(s) the output would say something else than the input; nothing is written (--force "
                 "writes it all the same)\n";
    return force;
}

} // namespace orvexcfg
