#include <orvex/Reflection.h>

namespace orvex::reflect {

namespace {

struct Differ
{
    QStringList found;
    int limit;

    void note(const QString& path)
    {
        if (found.size() < limit)
            found << path;
    }

    void compare(const ElementBase& a, const ElementBase& b, const QString& path)
    {
        const ClassInfo& info = classOf(a);
        for (int i = 0; i < info.fieldCount && found.size() < limit; ++i) {
            const FieldInfo& field = info.fields[i];
            const QString name = (path.isEmpty() ? QString() : path + QLatin1Char('/')) +
                                 (field.attribute ? QStringLiteral("@") : QString()) + field.xmlName;
            switch (field.kind) {
            case FieldKind::Element:
                if (isSet(a, i) != isSet(b, i))
                    note(name);
                else if (isSet(a, i))
                    compare(child(a, i), child(b, i), name);
                break;
            case FieldKind::ElementList:
                if (itemCount(a, i) != itemCount(b, i)) {
                    note(name);
                    break;
                }
                for (int n = 0; n < itemCount(a, i); ++n)
                    compare(item(a, i, n), item(b, i, n), name + QStringLiteral("[%1]").arg(n + 1));
                break;
            case FieldKind::StringList:
                if (stringItems(a, i) != stringItems(b, i))
                    note(name);
                break;
            default:
                if (isSet(a, i) != isSet(b, i) || textOf(a, i) != textOf(b, i))
                    note(name);
                break;
            }
        }
    }
};

} // namespace

QStringList differingFields(const ElementBase& a, const ElementBase& b, int limit)
{
    Differ differ{{}, limit};
    differ.compare(a, b, QString());
    return differ.found;
}

} // namespace orvex::reflect
