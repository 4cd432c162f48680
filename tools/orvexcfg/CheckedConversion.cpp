#include "CheckedConversion.h"

#include "CheckFindings.h"
#include "Cli.h"

#include <orvex/Paths.h>
#include <orvex/Reflection.h>
#include <orvex/XmlCharacters.h>

namespace orvexcfg {

QByteArray convertChecked(const orvex::MachineConfiguration& root, Form form, QStringList* problems)
{
    if (form == Form::Xml) {
        for (const orvex::UncarriableText& found : orvex::findUncarriableText(root))
            *problems << orvex::describe(found);
        if (!problems->isEmpty())
            return QByteArray();
    }
    const QByteArray data = orvex::writeDocument(root, form);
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

// The field at `path` in `root` holds a value no text of its kind reads as:
// an enumeration given a text that is no key.
bool holdsNoKey(orvex::MachineConfiguration& root, const QString& path)
{
    orvex::PathTarget target;
    QString error;
    if (!orvex::findPath(root, path, &target, &error) || target.field < 0)
        return false;
    const orvex::reflect::FieldInfo& field = orvex::reflect::classOf(*target.element).fields[target.field];
    return field.kind == orvex::reflect::FieldKind::Enum &&
           orvex::reflect::textOf(*target.element, target.field).isEmpty();
}

// What the document written from `root` says at `change`.
QString outputSays(const ChangedReading& change, orvex::MachineConfiguration& root)
{
    switch (change.kind) {
    case ChangedReading::Value: {
        orvex::PathTarget target;
        QString error;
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
    FindingCollector findings(false);
    orvex::MachineConfiguration root;
    root.SetLogger(std::shared_ptr<FindingCollector>(&findings, [](FindingCollector*) {}));
    {
        const orvex::ObservedRead observed(findings);
        if (orvex::readDocument(root, data, orvex::detectDocumentForm(data.left(8), data.size())).failed())
            return {};
    }
    findings.finish(root);
    QVector<ChangedReading> changes;
    for (const Finding& finding : findings.findings()) {
        const QString& rule = finding.rule;
        ChangedReading::Kind kind;
        if (rule == QLatin1String("text"))
            kind = ChangedReading::Value;
        else if (rule == QLatin1String("repeat"))
            kind = ChangedReading::Repeat;
        else if (rule == QLatin1String("unknown-element") || rule == QLatin1String("misplaced-element") ||
                 rule == QLatin1String("unknown-attribute") || rule == QLatin1String("stray-text"))
            kind = ChangedReading::Lost;
        else if (rule == QLatin1String("value") && holdsNoKey(root, finding.path))
            kind = ChangedReading::Value;
        else
            continue;
        changes << ChangedReading{kind, finding.line, finding.column, finding.path, finding.message};
    }
    return changes;
}

bool admitChangedReadings(const char* command, const QString& source, const QVector<ChangedReading>& changes,
                          const orvex::MachineConfiguration& root, bool force)
{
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
    if (!force)
        out() << "orvexcfg " << command << ": " << source << ": refused: in " << changes.size()
              << " place(s) the output would say something else than the input; nothing is written (--force "
                 "writes it all the same)\n";
    return force;
}

} // namespace orvexcfg
