#include "ReadNotes.h"

#include <orvex/detail/Registry.h>

#include <QHash>
#include <QXmlStreamReader>

#include <cstring>

namespace orvex {

ReadObserver::~ReadObserver() = default;

void ReadObserver::enterElement(const QString&, int, qint64, qint64) {}

void ReadObserver::leaveElement() {}

namespace {
thread_local ObservedRead::State* t_observed = nullptr;
} // namespace

ObservedRead::ObservedRead(ReadObserver& observer) : m_state(std::make_unique<State>(observer))
{
    m_state->outer = t_observed;
    t_observed = m_state.get();
}

ObservedRead::~ObservedRead()
{
    t_observed = m_state->outer;
}

namespace detail {
namespace {

// The classes that hold an element of each name, for "it belongs in ...".
const QHash<QString, QStringList>& parentsByElementName()
{
    static const QHash<QString, QStringList> parents = [] {
        QHash<QString, QStringList> byName;
        for (const ClassInfo* info : allClasses()) {
            for (int i = 0; i < info->fieldCount - info->attributeCount; ++i)
                byName[info->fields[i].xmlName].append(info->name);
        }
        return byName;
    }();
    return parents;
}

QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names.mid(0, 3))
        quoted.append(QLatin1Char('\'') + name + QLatin1Char('\''));
    return quoted.join(QStringLiteral(", ")) + (names.size() > 3 ? QStringLiteral(", ...") : QString());
}

void note(ObservedRead::State& state, ReadNote::Kind kind, const QString& name, const QXmlStreamReader& reader,
          const QString& message)
{
    state.observer.noted(
        {kind, reader.lineNumber(), reader.columnNumber(), name, message, kind == ReadNote::Kind::UnknownAttribute});
}

const QString kXsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

} // namespace

ObservedRead::State* observedRead()
{
    return t_observed;
}

void enterObservedElement(ObservedRead::State& state, const ClassInfo& info, const QXmlStreamReader& reader)
{
    state.observer.enterElement(reader.name().toString(), state.nextItem, reader.lineNumber(), reader.columnNumber());
    state.nextItem = -1;
    state.frames.push_back({&info, {}});
    ObservedRead::State::Frame& frame = state.frames.back();
    const int firstAttribute = info.fieldCount - info.attributeCount;
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        const int field = info.fieldByXmlName(attribute.name());
        if (field >= firstAttribute) {
            frame.firstLine[field] = reader.lineNumber();
            continue;
        }
        // Schema locations for editors are not the document's content.
        if (attribute.namespaceUri() == kXsiNamespace)
            continue;
        const QString name = attribute.qualifiedName().toString();
        const int near = info.nearestField(name, true);
        // An element field written as an attribute.
        const bool element = near < 0 && field >= 0 && attribute.namespaceUri().isEmpty();
        note(state, ReadNote::Kind::UnknownAttribute, name, reader,
             QStringLiteral("unknown attribute '%1' of '%2'; ").arg(name, info.name) +
                 (element    ? QStringLiteral("it is ignored; did you mean the element '%1'?").arg(name)
                  : near < 0 ? QStringLiteral("it is ignored")
                             : QStringLiteral("did you mean '%1'?").arg(info.fields[near].xmlName)));
    }
    // A default namespace puts the element and all it holds in it; the
    // reader looks at local names only, the schema at names without one.
    for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations()) {
        if (declaration.prefix().isEmpty() && !declaration.namespaceUri().isEmpty())
            note(state, ReadNote::Kind::UnknownAttribute, QStringLiteral("xmlns"), reader,
                 QStringLiteral("the namespace '%1' is ignored; the elements of a configuration have none")
                     .arg(declaration.namespaceUri().toString()));
    }
}

void leaveObservedElement(ObservedRead::State& state)
{
    state.frames.pop_back();
    state.observer.leaveElement();
}

void noteUnknownElement(ObservedRead::State& state, const QXmlStreamReader& reader)
{
    const ClassInfo& info = *state.frames.back().info;
    const QString name = reader.name().toString();
    const QStringList parents = parentsByElementName().value(name);
    if (!parents.isEmpty()) {
        note(state, ReadNote::Kind::MisplacedElement, name, reader,
             QStringLiteral("'%1' does not belong in '%2'; it belongs in %3; it is skipped")
                 .arg(name, info.name, quotedList(parents)));
        return;
    }
    const int near = info.nearestField(name, false);
    note(state, ReadNote::Kind::UnknownElement, name, reader,
         QStringLiteral("unknown element '%1' in '%2'; ").arg(name, info.name) +
             (near < 0 ? QStringLiteral("it is skipped")
                       : QStringLiteral("did you mean '%1'?").arg(info.fields[near].xmlName)));
}

void noteFieldElement(ObservedRead::State& state, int field, const QXmlStreamReader& reader)
{
    ObservedRead::State::Frame& frame = state.frames.back();
    const FieldInfo& info = frame.info->fields[field];
    if (info.attribute)
        note(state, ReadNote::Kind::MisplacedElement, info.xmlName, reader,
             QStringLiteral("'%1' is an attribute of '%2' (%1=\"...\"); given as an element, it is read all the same")
                 .arg(info.xmlName, frame.info->name));
    if (info.kind == FieldKind::StringList || info.kind == FieldKind::ElementList)
        return; // every occurrence adds an item
    // A choice holds one branch: any branch given before is the first.
    int given = field;
    for (int i = 0; frame.info->choice && i < frame.info->fieldCount; ++i) {
        if (frame.firstLine[i] != 0)
            given = i;
    }
    const qint64 first = frame.firstLine[given];
    if (first == 0) {
        frame.firstLine[field] = reader.lineNumber();
        return;
    }
    QString outcome = QStringLiteral("the last one wins");
    if (info.kind == FieldKind::Element && !frame.info->choice)
        outcome = QStringLiteral("both are read into one element, the last one's values win");
    else if (frame.info->choice)
        outcome = QStringLiteral("'%1' holds one of them, the last one replaces the first").arg(frame.info->name);
    const QString& firstName = frame.info->fields[given].xmlName;
    const QString repeated = given == field ? QStringLiteral("'%1' is given again").arg(info.xmlName)
                                            : QStringLiteral("'%1' is given after '%2'").arg(info.xmlName, firstName);
    note(state, ReadNote::Kind::Repeat, info.xmlName, reader,
         QStringLiteral("%1 (first at line %2); %3").arg(repeated).arg(first).arg(outcome));
}

QString readFieldText(ObservedRead::State& state, const QString& field, QXmlStreamReader& reader)
{
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        if (attribute.namespaceUri() == kXsiNamespace)
            continue;
        const QString name = attribute.qualifiedName().toString();
        state.observer.noted(
            {ReadNote::Kind::UnknownAttribute, reader.lineNumber(), reader.columnNumber(),
             field + QStringLiteral("/@") + name,
             QStringLiteral("attribute '%1' of '%2', which holds a value only; it is ignored").arg(name, field)});
    }
    // As GetTextValue reads it: characters and entities, without comments,
    // processing instructions and child elements, up to the end tag.
    QString text(QLatin1String(""));
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            return text;
        case QXmlStreamReader::StartElement: {
            const QString name = reader.name().toString();
            note(state, ReadNote::Kind::UnknownElement, field + QLatin1Char('/') + name, reader,
                 QStringLiteral("element '%1' in '%2', which holds a value only; it is skipped").arg(name, field));
            reader.skipCurrentElement();
            break;
        }
        default:
            if (reader.hasError() || reader.atEnd())
                return text;
        }
    }
}

void noteStrayText(ObservedRead::State& state, const QXmlStreamReader& reader)
{
    // The reader stands at the end of the text; the note goes to the line
    // where its first word stands.
    const QStringRef text = reader.text();
    int first = 0;
    while (first < text.size() && text.at(first).isSpace())
        ++first;
    const qint64 line = reader.lineNumber() - text.mid(first).count(QLatin1Char('\n'));
    state.observer.noted({ReadNote::Kind::StrayText, line, 0, QString(),
                          QStringLiteral("text '%1' in '%2', which holds elements only, is skipped")
                              .arg(text.trimmed().left(40).toString(), state.frames.back().info->name)});
}

void noteText(ObservedRead::State& state, const QString& name, bool attribute, qint64 line, qint64 column,
              const QString& why)
{
    state.observer.noted({ReadNote::Kind::Text, line, column, name, why, attribute});
}

} // namespace detail
} // namespace orvex
