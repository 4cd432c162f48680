// Where two trees of one class differ, in document order: the one comparison
// behind the tool's diff and the messages of the checks that read a result
// back.

#include <orvex/Paths.h>
#include <orvex/Reflection.h>
#include <runtime/Descriptors.h>

namespace orvex::reflect {
namespace {

class Differ
{
public:
    Differ(const std::function<bool(const Difference&)>& visit, Secrets secrets) : m_visit(visit), m_secrets(secrets) {}

    // False once the visitor has had enough.
    bool compare(const Element& a, const Element& b, const QString& path)
    {
        const ClassInfo& info = classOf(a);
        if (!info.choice) {
            for (int i = 0; i < info.fieldCount; ++i) {
                if (!compareField(a, b, i, joinPath(path, fieldStep(info.fields[i])), true, true))
                    return false;
            }
            return true;
        }
        // Of a choice only the selected branch is a value, as equality has
        // it: a branch the other side does not select is unset there.
        const int selectedA = choiceOf(a);
        const int selectedB = choiceOf(b);
        if (selectedA != selectedB && !m_visit({Difference::Choice, joinPath(path, info.choice->name), nullptr, true,
                                                true, info.choice->nameOf(selectedA), info.choice->nameOf(selectedB)}))
            return false;
        for (int i = 0; i < info.fieldCount; ++i) {
            if ((i == selectedA || i == selectedB) &&
                !compareField(a, b, i, joinPath(path, fieldStep(info.fields[i])), i == selectedA, i == selectedB))
                return false;
        }
        return true;
    }

private:
    // `inA` and `inB`: whether each side's field counts at all (a choice's
    // unselected branch does not).
    bool compareField(const Element& a, const Element& b, int i, const QString& path, bool inA, bool inB)
    {
        const FieldInfo& field = classOf(a).fields[i];
        const bool setA = inA && isSet(a, i);
        const bool setB = inB && isSet(b, i);
        switch (field.kind) {
        case FieldKind::Element:
            if (setA && setB)
                return compare(child(a, i), child(b, i), path);
            return setA == setB || m_visit({Difference::Presence, path, &field, setA, setB, {}, {}});
        case FieldKind::ElementList:
            return compareItems(a, b, i, path, inA ? itemCount(a, i) : 0, inB ? itemCount(b, i) : 0);
        case FieldKind::StringList:
            return compareStrings(field, inA ? stringItems(a, i) : QVector<QString>(),
                                  inB ? stringItems(b, i) : QVector<QString>(), path);
        default: {
            const QString valueA = setA ? textOf(a, i) : QString();
            const QString valueB = setB ? textOf(b, i) : QString();
            return (setA == setB && valueA == valueB) ||
                   m_visit({Difference::Value, path, &field, setA, setB, shown(field, valueA), shown(field, valueB)});
        }
        }
    }

    bool compareItems(const Element& a, const Element& b, int i, const QString& path, int countA, int countB)
    {
        for (int n = 0; n < qMax(countA, countB); ++n) {
            const QString itemPath = itemStep(path, n + 1);
            const bool same =
                n < countA && n < countB
                    ? compare(item(a, i, n), item(b, i, n), itemPath)
                    : m_visit({Difference::Presence, itemPath, &classOf(a).fields[i], n < countA, n < countB, {}, {}});
            if (!same)
                return false;
        }
        return true;
    }

    bool compareStrings(const FieldInfo& field, const QVector<QString>& a, const QVector<QString>& b,
                        const QString& path)
    {
        for (int n = 0; n < qMax(a.size(), b.size()); ++n) {
            const bool inA = n < a.size();
            const bool inB = n < b.size();
            if ((inA == inB && a.value(n) == b.value(n)))
                continue;
            if (!m_visit({Difference::Item, itemStep(path, n + 1), &field, inA, inB, shown(field, a.value(n)),
                          shown(field, b.value(n))}))
                return false;
        }
        return true;
    }

    // A secret's value as the visitor may see it: masked, unless asked for.
    QString shown(const FieldInfo& field, const QString& value) const { return shownValue(field, value, m_secrets); }

    const std::function<bool(const Difference&)>& m_visit;
    const Secrets m_secrets;
};

} // namespace

void forEachDifference(const Element& a, const Element& b, const std::function<bool(const Difference&)>& visit,
                       Secrets secrets)
{
    Differ(visit, secrets).compare(a, b, QString());
}

QStringList differingFields(const Element& a, const Element& b, int limit)
{
    QStringList found;
    if (limit > 0) {
        forEachDifference(a, b, [&](const Difference& difference) {
            found << difference.path;
            return found.size() < limit;
        });
    }
    return found;
}

} // namespace orvex::reflect
