// orvexcfg diff: the fields that differ between two documents, by path.

#include "Cli.h"
#include "Documents.h"
#include "FieldPath.h"

namespace orvexcfg {

using namespace orvex::reflect;

namespace {

class Differ
{
public:
    explicit Differ(bool showSecrets) : m_showSecrets(showSecrets) {}

    void compare(const ElementBase* a, const ElementBase* b, const QString& path)
    {
        const ClassInfo& info = classOf(a ? *a : *b);
        if (info.choice) {
            const int choiceA = a ? choiceOf(*a) : 255;
            const int choiceB = b ? choiceOf(*b) : 255;
            if (choiceA != choiceB)
                report(joinPath(path, info.choice->name), info.choice->nameOf(choiceA), info.choice->nameOf(choiceB),
                       false);
        }
        for (int i = 0; i < info.fieldCount; ++i) {
            const FieldInfo& field = info.fields[i];
            const QString fieldPath =
                joinPath(path, (field.attribute ? QStringLiteral("@") : QString()) + field.xmlName);
            const bool setA = a && isSet(*a, i);
            const bool setB = b && isSet(*b, i);
            switch (field.kind) {
            case FieldKind::Element:
                if (setA && setB)
                    compare(&child(*a, i), &child(*b, i), fieldPath);
                else if (setA || setB)
                    report(fieldPath, setA ? QStringLiteral("present") : QString(),
                           setB ? QStringLiteral("present") : QString(), false);
                break;
            case FieldKind::ElementList: {
                const int countA = a ? itemCount(*a, i) : 0;
                const int countB = b ? itemCount(*b, i) : 0;
                for (int n = 0; n < qMax(countA, countB); ++n) {
                    const QString itemPath = fieldPath + QStringLiteral("[%1]").arg(n + 1);
                    if (n < countA && n < countB)
                        compare(&item(*a, i, n), &item(*b, i, n), itemPath);
                    else
                        report(itemPath, n < countA ? QStringLiteral("present") : QString(),
                               n < countB ? QStringLiteral("present") : QString(), false);
                }
                break;
            }
            case FieldKind::StringList: {
                const QVector<QString> itemsA = a ? stringItems(*a, i) : QVector<QString>();
                const QVector<QString> itemsB = b ? stringItems(*b, i) : QVector<QString>();
                for (int n = 0; n < qMax(itemsA.size(), itemsB.size()); ++n) {
                    if (itemsA.value(n) != itemsB.value(n) || (n < itemsA.size()) != (n < itemsB.size()))
                        report(fieldPath + QStringLiteral("[%1]").arg(n + 1), itemsA.value(n), itemsB.value(n),
                               field.secret);
                }
                break;
            }
            default: {
                const QString valueA = setA ? textOf(*a, i) : QString();
                const QString valueB = setB ? textOf(*b, i) : QString();
                if (setA != setB || valueA != valueB)
                    report(fieldPath, setA ? quoted(valueA, field.secret) : QString(),
                           setB ? quoted(valueB, field.secret) : QString(), false);
                break;
            }
            }
        }
    }

    int differences = 0;

private:
    QString quoted(const QString& value, bool secret) const
    {
        if (secret && !m_showSecrets)
            return maskedSecret();
        return value.isNull() ? QStringLiteral("(null)") : QLatin1Char('"') + value + QLatin1Char('"');
    }

    // Empty sides print as "(unset)".
    void report(const QString& path, const QString& a, const QString& b, bool secret)
    {
        ++differences;
        const auto side = [&](const QString& v) {
            return v.isEmpty() ? QStringLiteral("(unset)") : secret ? quoted(v, true) : v;
        };
        out() << path << ": " << side(a) << " -> " << side(b) << '\n';
    }

    bool m_showSecrets;
};

int runDiff(const Arguments& arguments)
{
    const auto a = loadDocument(arguments.positional.at(0)).root;
    const auto b = loadDocument(arguments.positional.at(1)).root;
    Differ differ(arguments.has(QStringLiteral("--show-secrets")));
    differ.compare(a.get(), b.get(), QString());
    return differ.differences == 0 ? ExitClean : ExitFindings;
}

} // namespace

const Command diffCommand{"diff",
                          "A B",
                          2,
                          2,
                          {{"--show-secrets", nullptr, "Print secret values instead of ***."}},
                          "Lists the fields that differ between two documents (any forms), by path,\n"
                          "set versus unset included. Exit 1 when they differ.",
                          runDiff};

} // namespace orvexcfg
