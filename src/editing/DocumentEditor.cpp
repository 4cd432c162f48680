#include <orvex/DocumentEditor.h>

#include "EditTarget.h"
#include "TextEdits.h"
#include "TextEncoding.h"
#include "XmlMarkup.h"

#include <orvex/MachineConfiguration.h>
#include <orvex/Paths.h>
#include <orvex/Walk.h>
#include <orvex/XmlCharacters.h>

#include <algorithm>

namespace orvex {

using namespace editing;
using namespace reflect;
using Error = DocumentEditor::Error;

namespace {

// Keeps the first error the library reports while a document is read.
class FirstErrorLogger : public VANTEL::Logger
{
public:
    void Log(VANTEL::LogLevel level, const QString& text, bool) override
    {
        if (level == VANTEL::ERROR && first.isNull())
            first = text;
    }
    QString first;
};

bool readTree(const QString& text, MachineConfiguration& tree, QString* error)
{
    auto logger = std::make_shared<FirstErrorLogger>();
    tree.SetLogger(logger);
    const bool read = tree.SetXmlString(text);
    tree.SetLogger(nullptr);
    if (!read)
        *error = logger->first;
    return read;
}

// The markup child of `parent` after which the writer's field order puts
// field `field`: the last one of a field at or before it.
const MarkupElement* orderedAfter(const XmlMarkup& markup, const MarkupElement& parent, const ClassInfo& info,
                                  int field)
{
    const MarkupElement* after = nullptr;
    for (int child : parent.children) {
        const int index = info.fieldByXmlName(markup.at(child).name);
        if (index >= 0 && index <= field)
            after = &markup.at(child);
    }
    return after;
}

} // namespace

struct DocumentEditor::State
{
    QString text;
    TextEncoding encoding;
    XmlMarkup markup;
    std::unique_ptr<MachineConfiguration> tree = std::make_unique<MachineConfiguration>();
    bool hasTree = false;
    Error error = Error::None;
    QString message;

    bool hasText() const { return markup.size() > 0; }

    bool fail(Error kind, const QString& text)
    {
        error = kind;
        message = text;
        return false;
    }
    bool edit(EditKind kind, const QString& path, const QString& value);
    // The path of `element` in the tree, or false when it is not part of it;
    // `item` asks for an item of a list of elements.
    bool pathOfElement(const ElementBase& element, bool item, QString* path);
    bool changeValue(const EditTarget& target, const QString& value, QVector<TextChange>* changes);
    void removeValue(const EditTarget& target, QVector<TextChange>* changes);
    TextChange insertMissing(const EditTarget& target, const QString& leafName, const QString& raw) const;
    bool commit(QVector<TextChange> changes, const MachineConfiguration& expected);
};

DocumentEditor::DocumentEditor() : m_state(std::make_unique<State>()) {}

DocumentEditor::~DocumentEditor() = default;

bool DocumentEditor::open(const QByteArray& bytes)
{
    State& s = *m_state;
    s.error = Error::None;
    TextEncoding encoding;
    QString text;
    XmlMarkup markup;
    QString reason;
    auto tree = std::make_unique<MachineConfiguration>();
    if (!TextEncoding::decode(bytes, &encoding, &text, &reason) || !readTree(text, *tree, &reason) ||
        !markup.scan(text, &reason))
        return s.fail(Error::Document, reason);
    s.encoding = encoding;
    s.text = text;
    s.markup = markup;
    s.tree = std::move(tree);
    s.hasTree = true;
    return true;
}

void DocumentEditor::open(const MachineConfiguration& document)
{
    State& s = *m_state;
    s.error = Error::None;
    s.text.clear();
    s.markup = XmlMarkup();
    s.tree = std::make_unique<MachineConfiguration>(document);
    s.hasTree = true;
}

bool DocumentEditor::set(const QString& path, const QString& value)
{
    return m_state->edit(EditKind::Set, path, value);
}

bool DocumentEditor::append(const QString& path, const QString& value)
{
    return m_state->edit(EditKind::Append, path, value);
}

bool DocumentEditor::unset(const QString& path)
{
    return m_state->edit(EditKind::Unset, path, QString());
}

bool DocumentEditor::remove(const QString& path)
{
    return m_state->edit(EditKind::Remove, path, QString());
}

bool DocumentEditor::set(const detail::ElementBase& element, const QString& path, const QString& value)
{
    QString at;
    return m_state->pathOfElement(element, false, &at) && set(joinPath(at, path), value);
}

bool DocumentEditor::append(const detail::ElementBase& element, const QString& path, const QString& value)
{
    QString at;
    return m_state->pathOfElement(element, false, &at) && append(joinPath(at, path), value);
}

bool DocumentEditor::unset(const detail::ElementBase& element, const QString& path)
{
    QString at;
    return m_state->pathOfElement(element, false, &at) && unset(joinPath(at, path));
}

bool DocumentEditor::remove(const detail::ElementBase& item)
{
    QString at;
    return m_state->pathOfElement(item, true, &at) && remove(at);
}

bool DocumentEditor::State::pathOfElement(const ElementBase& element, bool item, QString* path)
{
    error = Error::None;
    bool found = false;
    if (hasTree) {
        forEachElement(*tree, WalkChildren::Held, [&](const ElementBase& visited, const TreePosition& position) {
            if (&visited == &element && !found && (!item || (!position.isEmpty() && position.last().item >= 0))) {
                found = true;
                *path = pathOf(position);
            }
        });
    }
    if (found)
        return true;
    return fail(Error::Path, item ? QStringLiteral("the element is no list item of this document")
                                  : QStringLiteral("the element is not part of this document"));
}

QByteArray DocumentEditor::bytes() const
{
    return m_state->encoding.encode(m_state->text);
}

QString DocumentEditor::text() const
{
    return m_state->text;
}

const MachineConfiguration& DocumentEditor::document() const
{
    return *m_state->tree;
}

DocumentEditor::Error DocumentEditor::error() const
{
    return m_state->error;
}

QString DocumentEditor::errorString() const
{
    return m_state->message;
}

bool DocumentEditor::State::edit(EditKind kind, const QString& path, const QString& value)
{
    error = Error::None;
    if (!hasTree)
        return fail(Error::Document, QStringLiteral("no document is open"));
    QVector<PathStep> steps;
    QString reason;
    MachineConfiguration expected(*tree);
    EditTarget target;
    if (!parsePath(path, &steps, &reason))
        return fail(Error::Path, reason);
    if (steps.isEmpty())
        return fail(Error::Path, QStringLiteral("the path is empty"));
    if (!resolveTarget(expected, markup, steps, kind, &target, &reason))
        return fail(target.needsItemIndex ? Error::ItemIndex : Error::Path, reason);
    if (target.absent)
        return true;
    QVector<TextChange> changes;
    if (kind == EditKind::Set || kind == EditKind::Append) {
        if (!changeValue(target, value, &changes))
            return false;
    } else {
        removeValue(target, &changes);
    }
    return commit(changes, expected);
}

bool DocumentEditor::State::changeValue(const EditTarget& target, const QString& value, QVector<TextChange>* changes)
{
    ElementBase& element = *target.element;
    const ClassInfo& info = classOf(element);
    const FieldInfo& field = info.fields[target.field];
    QString canonical = value.isNull() ? QStringLiteral("") : value;
    if (field.kind == FieldKind::StringList) {
        QVector<QString> items = stringItems(element, target.field);
        if (target.item < items.size())
            items[target.item] = canonical;
        else
            items.append(canonical);
        setStringItems(element, target.field, items);
    } else {
        // The field's own rule, with its own message, on a scratch element.
        std::unique_ptr<ElementBase> scratch(info.createElement());
        scratch->SetValidate(true);
        try {
            setFromText(*scratch, target.field, canonical);
        } catch (const VANTEL::VTException& e) {
            return fail(Error::Value, e.GetMessage());
        }
        setFromText(element, target.field, canonical);
        canonical = textOf(element, target.field);
    }
    if (!hasText())
        return true;
    uint codePoint = 0;
    if (firstUncarriableCharacter(canonical, &codePoint) >= 0)
        return fail(Error::Value, describe({target.walked, codePoint}));
    if (target.markup < 0) {
        changes->append(insertMissing(target, field.xmlName, canonical));
        return true;
    }
    const TextEdits edits(text, markup);
    const MarkupElement& holder = markup.at(target.markup);
    const QVector<int> occurrences = markup.childrenNamed(holder, field.xmlName);
    const auto attribute = std::find_if(holder.attributes.begin(), holder.attributes.end(),
                                        [&](const MarkupAttribute& a) { return a.name == field.xmlName; });
    const auto escaped = [&](QChar quote) { return escapedValue(canonical, encoding, quote); };
    const int occurrence = field.kind == FieldKind::StringList ? target.item : occurrences.size() - 1;
    if (field.attribute && attribute != holder.attributes.end())
        changes->append(edits.replaceAttribute(*attribute, escaped(attribute->quote)));
    else if (occurrence >= 0 && occurrence < occurrences.size())
        changes->append(edits.replaceText(markup.at(occurrences.at(occurrence)), escaped(QChar()), canonical));
    else if (field.attribute)
        changes->append(edits.insertAttribute(holder, holder.attributes.isEmpty() ? nullptr : &holder.attributes.last(),
                                              field.xmlName, escaped));
    else
        changes->append(insertMissing(target, field.xmlName, canonical));
    return true;
}

// Inserts the elements the path names and the text lacks, down to the field
// itself, where the writer's field order puts them.
TextChange DocumentEditor::State::insertMissing(const EditTarget& target, const QString& leafName,
                                                const QString& raw) const
{
    const bool attribute = classOf(*target.element).fields[target.field].attribute;
    const int parentMarkup = target.markup >= 0 ? target.markup : target.anchor;
    const ClassInfo& parentClass = target.markup >= 0 ? classOf(*target.element) : *target.anchorClass;
    const QString first = target.missing.isEmpty() ? leafName : target.missing.first();
    const MarkupElement& parent = markup.at(parentMarkup);
    const QStringList chain = target.missing;
    const auto build = [&](const QString& indent, const QString& unit, const QString& lineEnd) {
        // The innermost element holds the value as text, or as an attribute
        // of the last element of the chain.
        const int depth = chain.size() - (attribute ? 1 : 0);
        QString markupText = attribute ? QStringLiteral("<%1 %2=\"%3\"/>")
                                             .arg(chain.last(), leafName, escapedValue(raw, encoding, QLatin1Char('"')))
                                       : QStringLiteral("<%1>%2</%1>").arg(leafName, escapedValue(raw, encoding));
        for (int level = depth - 1; level >= 0; --level) {
            const QString outer = indent + unit.repeated(level);
            markupText =
                QStringLiteral("<%1>%2%3%4%5%2%6</%1>").arg(chain.at(level), lineEnd, outer, unit, markupText, outer);
        }
        return markupText;
    };
    const TextEdits edits(text, markup);
    return edits.insertChild(parent, orderedAfter(markup, parent, parentClass, parentClass.fieldByXmlName(first)),
                             build);
}

void DocumentEditor::State::removeValue(const EditTarget& target, QVector<TextChange>* changes)
{
    ElementBase& element = *target.element;
    const FieldInfo& field = classOf(element).fields[target.field];
    if (target.item >= 0)
        removeItem(element, target.field, target.item);
    else
        resetField(element, target.field);
    if (!hasText())
        return;
    const TextEdits edits(text, markup);
    const MarkupElement& holder = markup.at(target.markup);
    const QVector<int> occurrences = markup.childrenNamed(holder, field.xmlName);
    if (target.item >= 0) {
        changes->append(edits.removeElement(markup.at(occurrences.at(target.item))));
        return;
    }
    for (const MarkupAttribute& attribute : holder.attributes) {
        if (field.attribute && attribute.name == field.xmlName)
            changes->append(edits.removeAttribute(attribute));
    }
    for (int occurrence : occurrences)
        changes->append(edits.removeElement(markup.at(occurrence)));
}

// Applies the changes to a copy of the text and keeps it only when it reads
// back as the expected tree.
bool DocumentEditor::State::commit(QVector<TextChange> changes, const MachineConfiguration& expected)
{
    if (!hasText()) {
        *tree = expected;
        return true;
    }
    std::sort(changes.begin(), changes.end(),
              [](const TextChange& a, const TextChange& b) { return a.start > b.start; });
    QString changed = text;
    for (const TextChange& change : changes)
        change.applyTo(changed);
    auto reread = std::make_unique<MachineConfiguration>();
    QString reason;
    if (!readTree(changed, *reread, &reason))
        return fail(Error::Check, QStringLiteral("the changed document would not read: %1").arg(reason));
    if (!(*reread == expected)) {
        const QStringList differing = differingFields(expected, *reread);
        return fail(Error::Check, QStringLiteral("the changed document would read differently than intended at: %1")
                                      .arg(differing.isEmpty() ? QStringLiteral("(the root)")
                                                               : differing.join(QStringLiteral(", "))));
    }
    XmlMarkup rescanned;
    if (!rescanned.scan(changed, &reason))
        return fail(Error::Check, reason);
    text = changed;
    markup = rescanned;
    tree = std::move(reread);
    return true;
}

} // namespace orvex
