/*
 * Edits an XML machine configuration as text while keeping a parsed tree in step with it. open()
 * decodes the bytes, reads the tree and scans the markup. Each change resolves its path on a copy
 * of the tree and collects text changes. commit() applies those changes to a copy of the text and
 * keeps them only when the text reads back as the changed copy. A batch of changes is undone as a
 * whole if any of them fails and, by default, if it adds a missing required value or a check
 * finding. A document opened from a tree alone has no text, and its edits change only the tree.
 */
#include <orvex/DocumentEditor.h>
#include <orvex/FieldText.h>
#include <orvex/Finding.h>
#include <runtime/Descriptors.h>

#include "EditTarget.h"
#include "TextEdits.h"
#include "TextEncoding.h"
#include "XmlMarkup.h"

#include "../documents/DocumentParts.h"

#include <orvex/MachineConfiguration.h>
#include <orvex/Paths.h>
#include <orvex/Walk.h>
#include <orvex/XmlCharacters.h>

#include <VANTEL/Exceptions.h>

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace orvex {

using namespace editing;
using namespace reflect;
using Error = DocumentEditor::Error;

namespace {

// Reads the tree from the text; a document error says why and where.
DocumentError readTree(const QString& text, MachineConfiguration& tree)
{
    // Reading with a validating object can throw. The exception is turned into a document error at
    // the reader's current position, so readTree never throws a VTException.
    QXmlStreamReader reader(text);
    try {
        return documents::readXml(tree, reader);
    } catch (const VANTEL::VTException& e) {
        return {e.GetMessage(), reader.lineNumber(), reader.columnNumber()};
    }
}

// The markup child of `parent` after which the writer's field order puts
// field `field`: the last one of a field at or before it.
// Children in `removed` go in the same edit and are passed over.
const MarkupElement* orderedAfter(const XmlMarkup& markup, const MarkupElement& parent, const ClassInfo& info,
                                  int field, const QSet<int>& removed)
{
    // The last qualifying child wins. Example: fields A=0, B=1, C=2 and children A, C; inserting B
    // (field 1) goes after A. Children the class does not know (index -1) are never chosen.
    const MarkupElement* after = nullptr;
    for (int child : parent.children) {
        const int index = info.fieldByXmlName(markup.at(child).name);
        if (index >= 0 && index <= field && !removed.contains(child))
            after = &markup.at(child);
    }
    return after;
}

// Compared without item indices, which a removed item shifts.
QString withoutItemIndices(QString path)
{
    // For example, "a/b[2]/c" becomes "a/b/c".
    static const QRegularExpression itemIndex(QStringLiteral("\\[[0-9]+\\]"));
    return path.remove(itemIndex);
}

bool samePrefix(const QVector<PathStep>& a, const QVector<PathStep>& b, int through)
{
    // Steps 0 through `through` are compared, inclusive. A path too short to have one of them
    // never matches.
    for (int i = 0; i <= through; ++i) {
        if (i >= a.size() || i >= b.size() || a.at(i).name != b.at(i).name || a.at(i).index != b.at(i).index ||
            a.at(i).attribute != b.at(i).attribute)
            return false;
    }
    return true;
}

QString joinSteps(const QVector<PathStep>& steps)
{
    QString path;
    for (const PathStep& step : steps) {
        // Attribute steps get a leading "@". An index of 0 is written without an item step.
        const QString text = (step.attribute ? QStringLiteral("@") : QString()) + step.name;
        path = joinPath(path, step.index > 0 ? itemStep(text, step.index) : text);
    }
    return path;
}

// Takes what a check finds as values: "KEY<tab>WORDS", the key without item
// indices, which a removed item shifts.
class CollectingSink : public FindingSink
{
public:
    // Log lines are dropped; only findings are collected.
    void Log(VANTEL::LogLevel, const QString&, bool) override {}
    void found(const Finding& finding) override
    {
        // The key is the rule name, a space and the path without item indices; the shown part
        // after the tab is the finding's description.
        entries << ruleName(finding.rule) + QLatin1Char(' ') + withoutItemIndices(finding.fullPath()) +
                       QLatin1Char('\t') + describe(finding);
    }
    QStringList entries;
};

QStringList checkFindings(const MachineConfiguration& tree)
{
    // The check runs on a copy, so the caller's tree keeps its own logger. The sink is detached
    // before the copy goes away.
    MachineConfiguration copy(tree);
    auto sink = std::make_shared<CollectingSink>();
    copy.SetLogger(sink);
    copy.Check(true);
    copy.SetLogger(nullptr);
    // Sorted entries are needed by firstAdded, which walks the two lists together.
    sink->entries.sort();
    return sink->entries;
}

// The required values without a default that the elements of a tree lack,
// by path.
QStringList missingRequired(const MachineConfiguration& tree)
{
    QStringList paths;
    forEachElementWithPath(tree, WalkChildren::Present, [&](const Element& element, const QString& path) {
        const ClassInfo& info = classOf(element);
        // Choice elements are skipped, because only one of their branches is ever set.
        if (info.choice)
            return;
        for (int index = 0; index < info.fieldCount; ++index) {
            const FieldInfo& field = info.fields[index];
            if (field.required && field.isScalar() && fieldtext::defaultText(field).isNull() &&
                !isSet(element, index)) {
                const QString shown = joinPath(path, fieldStep(field));
                // The key drops item indices so that entries still match after an item moves; the
                // shown part keeps the path as it is.
                paths << withoutItemIndices(shown) + QLatin1Char('\t') + shown;
            }
        }
    });
    paths.sort();
    return paths;
}

// The first entry of `after` whose key `before` does not hold as often, of
// sorted entries "KEY<tab>SHOWN" or "KEY"; its shown part.
QString firstAdded(const QStringList& before, const QStringList& after)
{
    // The key is the part before the first tab, and the whole entry when it has no tab.
    const auto key = [](const QString& entry) { return entry.section(QLatin1Char('\t'), 0, 0); };
    int b = 0;
    // This is a difference of sorted multisets: each equal key in `before` is used up once.
    // Example: before {a, a}, after {a, a, a}; the third "a" is returned. An empty string means
    // nothing was added.
    for (const QString& entry : after) {
        while (b < before.size() && key(before.at(b)) < key(entry))
            ++b;
        if (b < before.size() && key(before.at(b)) == key(entry))
            ++b;
        else
            return entry.section(QLatin1Char('\t'), -1);
    }
    return QString();
}

// What the edited tree is reported for that the tree before was not: a
// required value without a default, named by its path, else the check's
// own report.
QString addedFinding(const MachineConfiguration& before, const MachineConfiguration& after)
{
    // Missing required values are tested first, since they name a path the caller can fill in the
    // same batch.
    const QString missing = firstAdded(missingRequired(before), missingRequired(after));
    if (!missing.isEmpty())
        return QStringLiteral("%1 is required and has no default; give it a value in the same edit").arg(missing);
    const QString found = firstAdded(checkFindings(before), checkFindings(after));
    if (!found.isEmpty())
        return QStringLiteral("the edit would add a finding: %1").arg(found);
    return QString();
}

} // namespace

// The editor's own workings: nested in an exported class, so hidden by name.
struct Q_DECL_HIDDEN DocumentEditor::State
{
    QString text;
    TextEncoding encoding;
    XmlMarkup markup;
    // The tree is never null and starts empty; hasTree stays false until a document is opened.
    std::unique_ptr<MachineConfiguration> tree = std::make_unique<MachineConfiguration>();
    bool hasTree = false;
    Error error = Error::None;
    QString message;
    bool refuseNewFindings = true;
    // A line of 0 and a column of -1 mean that the error has no position.
    qint64 line = 0;
    qint64 column = -1;
    QString fileName;

    // The markup is empty when the editor was opened from a tree, and edits then leave the text
    // alone.
    bool hasText() const { return markup.size() > 0; }

    // This always returns false, so callers can write `return fail(...)`.
    bool fail(Error kind, const QString& text, qint64 atLine = 0, qint64 atColumn = -1)
    {
        error = kind;
        message = text;
        line = atLine;
        column = atColumn;
        return false;
    }
    bool apply(const QVector<Change>& changes);
    // One change, committed to the text and tree; apply() undoes it when a
    // later one fails.
    bool edit(EditKind kind, const QString& path, const QString& value, EditTarget* done);
    // The path of `element` in the tree, or false when it is not part of it;
    // `item` asks for an item of a list of elements.
    bool pathOfElement(const Element& element, bool item, QString* path);
    bool changeValue(const EditTarget& target, const QString& value, const QSet<int>& removed,
                     QVector<TextChange>* changes);
    // Removes the other branches of the choices the path goes through.
    void switchChoices(const EditTarget& target, QSet<int>* removed, QVector<TextChange>* changes);
    void removeValue(const EditTarget& target, QVector<TextChange>* changes);
    TextChange insertMissing(const EditTarget& target, const QString& leafName, const QString& raw,
                             const QSet<int>& removed) const;
    QString freshMarkup(const EditTarget& target, int level, const QString& raw, const QString& indent,
                        const QString& unit, const QString& lineEnd) const;
    // Gives the elements an edit inserts their required fields' defaults, as
    // the writer writes a fresh element.
    static void fillRequiredDefaults(const EditTarget& target);
    bool commit(QVector<TextChange> changes, const MachineConfiguration& expected);
};

DocumentEditor::DocumentEditor() : m_state(std::make_unique<State>()) {}

DocumentEditor::~DocumentEditor() = default;

bool DocumentEditor::open(const QByteArray& bytes, const QString& fileName)
{
    State& s = *m_state;
    s.error = Error::None;
    s.fileName = fileName;
    // Only the XML form is edited; binary and compact forms are refused from their first bytes.
    if (detectDocumentForm(bytes, bytes.size()) != DocumentForm::Xml)
        return s.fail(Error::Document, QStringLiteral("a binary document; convert it to XML to edit it"));
    // Everything is built in locals and stored only after decoding, reading and scanning all
    // succeed. A failed open keeps the earlier text, markup and tree, though the file name and the
    // error are already replaced.
    TextEncoding encoding;
    QString text;
    XmlMarkup markup;
    QString reason;
    auto tree = std::make_unique<MachineConfiguration>();
    if (!TextEncoding::decode(bytes, &encoding, &text, &reason))
        return s.fail(Error::Document, reason);
    const DocumentError unread = readTree(text, *tree);
    if (unread.failed())
        return s.fail(Error::Document, unread.message, unread.line, unread.column);
    if (!markup.scan(text, &reason))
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
    s.fileName.clear();
    // Clearing the text and markup makes hasText() false, so later edits change only the tree.
    s.text.clear();
    s.markup = XmlMarkup();
    s.tree = std::make_unique<MachineConfiguration>(document);
    s.hasTree = true;
}

bool DocumentEditor::set(const QString& path, const QString& value)
{
    // Single edits go through apply() as a one-change batch, so they get the same undo and finding
    // checks.
    return m_state->apply({{Change::Kind::Set, path, value}});
}

bool DocumentEditor::append(const QString& path, const QString& value)
{
    return m_state->apply({{Change::Kind::Append, path, value}});
}

bool DocumentEditor::unset(const QString& path)
{
    return m_state->apply({{Change::Kind::Unset, path, QString()}});
}

bool DocumentEditor::remove(const QString& path)
{
    return m_state->apply({{Change::Kind::Remove, path, QString()}});
}

bool DocumentEditor::apply(const QVector<Change>& changes)
{
    return m_state->apply(changes);
}

void DocumentEditor::setRefusesNewFindings(bool refuse)
{
    m_state->refuseNewFindings = refuse;
}

bool DocumentEditor::set(const Element& element, const QString& path, const QString& value)
{
    QString at;
    // The element is found by its address in the current tree, and `path` is joined below its
    // path.
    return m_state->pathOfElement(element, false, &at) && set(joinPath(at, path), value);
}

bool DocumentEditor::append(const Element& element, const QString& path, const QString& value)
{
    QString at;
    return m_state->pathOfElement(element, false, &at) && append(joinPath(at, path), value);
}

bool DocumentEditor::unset(const Element& element, const QString& path)
{
    QString at;
    return m_state->pathOfElement(element, false, &at) && unset(joinPath(at, path));
}

bool DocumentEditor::remove(const Element& item)
{
    QString at;
    // With item set, the element must sit as a list item, because removal takes an item path.
    return m_state->pathOfElement(item, true, &at) && remove(at);
}

bool DocumentEditor::State::pathOfElement(const Element& element, bool item, QString* path)
{
    error = Error::None;
    bool found = false;
    if (hasTree) {
        // The first visit whose address matches wins. For an item, the last step of its position
        // must carry an item index (>= 0).
        forEachElement(*tree, WalkChildren::Held, [&](const Element& visited, const TreePosition& position) {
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
    // The text is encoded again with the encoding that open() found.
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
    const State& s = *m_state;
    // The file name and the position are added only to Document errors of a file opened by name.
    if (s.error != Error::Document || s.fileName.isEmpty())
        return s.message;
    return DocumentError{s.message, s.line, s.column}.describe(s.fileName);
}

qint64 DocumentEditor::errorLine() const
{
    return m_state->line;
}

qint64 DocumentEditor::errorColumn() const
{
    return m_state->column;
}

QString DocumentEditor::fileName() const
{
    return m_state->fileName;
}

bool DocumentEditor::State::apply(const QVector<Change>& changes)
{
    error = Error::None;
    if (!hasTree)
        return fail(Error::Document, QStringLiteral("no document is open"));
    // These snapshots back undo(). undo() returns false so a failure can `return undo()`, and it
    // leaves the error set by the failing step in place.
    const QString textBefore = text;
    const XmlMarkup markupBefore = markup;
    const auto treeBefore = std::make_unique<MachineConfiguration>(*tree);
    const auto undo = [&] {
        text = textBefore;
        markup = markupBefore;
        *tree = *treeBefore;
        return false;
    };
    // Appends after the first that name its list without an index fill its new item.
    QVector<PathStep> appendedPath;
    int appendedStep = -1;
    int appendedIndex = 0;
    for (const Change& change : changes) {
        // The table is indexed by Change::Kind's integer value, so it relies on Set, Append, Unset
        // and Remove being 0 to 3 in this order.
        static const EditKind kinds[] = {EditKind::Set, EditKind::Append, EditKind::Unset, EditKind::Remove};
        EditKind kind = kinds[int(change.kind)];
        QString path = change.path;
        QVector<PathStep> steps;
        QString ignored;
        // Example: an Append creates an item, with appendedStep 1 and appendedIndex 3. A later
        // Append whose path matches through step 1 gets index 3 at that step and becomes a Set, so
        // it fills that item instead of making another.
        if (kind == EditKind::Append && appendedStep >= 0 && parsePath(path, &steps, &ignored) &&
            steps.size() > appendedStep && samePrefix(steps, appendedPath, appendedStep)) {
            steps[appendedStep].index = appendedIndex;
            path = joinSteps(steps);
            kind = EditKind::Set;
        }
        EditTarget done;
        if (!edit(kind, path, change.value, &done))
            return undo();
        // Only the first Append that creates an item is recorded.
        if (kind == EditKind::Append && appendedStep < 0 && done.appendedStep >= 0) {
            parsePath(path, &appendedPath, &ignored);
            appendedStep = done.appendedStep;
            appendedIndex = done.appendedIndex;
        }
    }
    // Findings are compared with the tree before the whole batch, so a value may be missing
    // between changes as long as a later change in the batch supplies it.
    if (refuseNewFindings) {
        const QString added = addedFinding(*treeBefore, *tree);
        if (!added.isEmpty()) {
            // undo() runs first and fail() afterwards, so the error stays Finding.
            undo();
            return fail(Error::Finding, added);
        }
    }
    return true;
}

bool DocumentEditor::State::edit(EditKind kind, const QString& path, const QString& value, EditTarget* done)
{
    QVector<PathStep> steps;
    QString reason;
    // The target is resolved in this copy, so every element it points to belongs to `expected`.
    // The live tree is replaced only in commit.
    MachineConfiguration expected(*tree);
    EditTarget& target = *done;
    if (!parsePath(path, &steps, &reason))
        return fail(Error::Path, reason);
    if (steps.isEmpty())
        return fail(Error::Path, QStringLiteral("the path is empty"));
    if (!resolveTarget(expected, markup, steps, kind, &target, &reason))
        return fail(target.needsItemIndex ? Error::ItemIndex : Error::Path, reason);
    // An absent target counts as success and changes nothing.
    if (target.absent)
        return true;
    const FieldInfo& field = classOf(*target.element).fields[target.field];
    // Unset of a required field is refused only while new findings are refused; Remove is not
    // tested here.
    if (kind == EditKind::Unset && field.required && refuseNewFindings)
        return fail(Error::Finding, QStringLiteral("%1 is required; set a value instead").arg(target.walked));
    QVector<TextChange> changes;
    if (kind == EditKind::Set || kind == EditKind::Append) {
        QSet<int> removed;
        // Choices are switched first. Their removed children are passed on so that insertion never
        // anchors after an element this same edit removes.
        switchChoices(target, &removed, &changes);
        if (!changeValue(target, value, removed, &changes))
            return false;
    } else {
        removeValue(target, &changes);
    }
    return commit(changes, expected);
}

void DocumentEditor::State::switchChoices(const EditTarget& target, QSet<int>* removed, QVector<TextChange>* changes)
{
    for (const EditTarget::ChoiceStep& choice : target.choices) {
        const ClassInfo& info = classOf(*choice.element);
        for (int field = 0; field < info.fieldCount; ++field) {
            if (field == choice.branch)
                continue;
            resetField(*choice.element, field);
            // Without the choice element in the text, only the tree field is reset.
            if (choice.markup < 0 || !hasText())
                continue;
            // Each removal is computed on the unchanged text; commit applies the changes from the
            // end of the text backwards.
            const TextEdits edits(text, markup);
            for (int other : markup.childrenNamed(markup.at(choice.markup), info.fields[field].xmlName)) {
                changes->append(edits.removeElement(markup.at(other)));
                removed->insert(other);
            }
        }
    }
}

bool DocumentEditor::State::changeValue(const EditTarget& target, const QString& value, const QSet<int>& removed,
                                        QVector<TextChange>* changes)
{
    Element& element = *target.element;
    const ClassInfo& info = classOf(element);
    const FieldInfo& field = info.fields[target.field];
    // A null value is taken as the empty string.
    QString canonical = value.isNull() ? QStringLiteral("") : value;
    if (field.kind == FieldKind::StringList) {
        QVector<QString> items = stringItems(element, target.field);
        // An item index past the end appends a new item.
        if (target.item < items.size())
            items[target.item] = canonical;
        else
            items.append(canonical);
        setStringItems(element, target.field, items);
    } else {
        // The field's own rule, with its own message, on a scratch element.
        std::unique_ptr<Element> scratch(info.createElement());
        // With validation on, a rejected value throws with the field's own message and leaves the
        // target element untouched.
        scratch->SetValidate(true);
        try {
            setFromText(*scratch, target.field, canonical);
        } catch (const VANTEL::VTException& e) {
            return fail(Error::Value, e.GetMessage());
        }
        setFromText(element, target.field, canonical);
        // The canonical text is the value as the element gives it back, so the text holds what the
        // tree will read.
        canonical = textOf(element, target.field);
    }
    if (!hasText())
        return true;
    uint codePoint = 0;
    // This is refused before any text change, and the tree changes so far live only in the
    // `expected` copy.
    if (firstUncarriableCharacter(canonical, &codePoint) >= 0)
        return fail(Error::Value, describe({target.walked, codePoint}));
    // When the holder element is not in the text, the inserted elements first get their defaults,
    // then the missing chain is inserted.
    if (target.markup < 0) {
        fillRequiredDefaults(target);
        changes->append(insertMissing(target, field.xmlName, canonical, removed));
        return true;
    }
    const TextEdits edits(text, markup);
    const MarkupElement& holder = markup.at(target.markup);
    const QVector<int> occurrences = markup.childrenNamed(holder, field.xmlName);
    const auto attribute = std::find_if(holder.attributes.begin(), holder.attributes.end(),
                                        [&](const MarkupAttribute& a) { return a.name == field.xmlName; });
    const auto escaped = [&](QChar quote) { return escapedValue(canonical, encoding, quote); };
    // For a string list, the item's own occurrence is used; otherwise the last occurrence is.
    // Example: three <x> children give index 2.
    const int occurrence = field.kind == FieldKind::StringList ? target.item : occurrences.size() - 1;
    // An existing attribute is replaced first, then an existing element's text. Otherwise a new
    // attribute goes after the last one, or a new child element is inserted.
    if (field.attribute && attribute != holder.attributes.end())
        changes->append(edits.replaceAttribute(*attribute, escaped(attribute->quote)));
    else if (occurrence >= 0 && occurrence < occurrences.size())
        changes->append(edits.replaceText(markup.at(occurrences.at(occurrence)), escaped(QChar()), canonical));
    else if (field.attribute)
        changes->append(edits.insertAttribute(holder, holder.attributes.isEmpty() ? nullptr : &holder.attributes.last(),
                                              field.xmlName, escaped));
    else
        changes->append(insertMissing(target, field.xmlName, canonical, removed));
    return true;
}

// Inserts the elements the path names and the text lacks, down to the field
// itself, where the writer's field order puts them.
TextChange DocumentEditor::State::insertMissing(const EditTarget& target, const QString& leafName, const QString& raw,
                                                const QSet<int>& removed) const
{
    // When the holder is not in the text, insertion goes under the nearest element that is in the
    // text (the anchor), with the anchor's class.
    const int parentMarkup = target.markup >= 0 ? target.markup : target.anchor;
    const ClassInfo& parentClass = target.markup >= 0 ? classOf(*target.element) : *target.anchorClass;
    // The first name to insert decides where, by its field index in the parent class.
    const QString first = target.missing.isEmpty() ? leafName : target.missing.first();
    const MarkupElement& parent = markup.at(parentMarkup);
    const auto build = [&](const QString& indent, const QString& unit, const QString& lineEnd) {
        if (target.missing.isEmpty())
            return QStringLiteral("<%1>%2</%1>").arg(leafName, escapedValue(raw, encoding));
        return freshMarkup(target, 0, raw, indent, unit, lineEnd);
    };
    const TextEdits edits(text, markup);
    return edits.insertChild(
        parent, orderedAfter(markup, parent, parentClass, parentClass.fieldByXmlName(first), removed), build);
}

// Element `level` of the elements an edit inserts, as the writer writes a
// fresh one: its set fields in field order, among them the next element
// inserted or, in the innermost one, the edited field.
QString DocumentEditor::State::freshMarkup(const EditTarget& target, int level, const QString& raw,
                                           const QString& indent, const QString& unit, const QString& lineEnd) const
{
    // Level 0 is the outermost inserted element; each level nests the next level at that field's
    // place.
    const Element& element = *target.missingElements.at(level);
    const ClassInfo& info = classOf(element);
    const bool innermost = level == target.missing.size() - 1;
    const int next = innermost ? target.field : info.fieldByXmlName(target.missing.at(level + 1));
    QString attributes;
    QStringList children;
    for (int index = 0; index < info.fieldCount; ++index) {
        const FieldInfo& field = info.fields[index];
        QString value;
        // The next element in the chain is written at its field's position, so the field order
        // matches the writer's.
        if (index == next && !innermost) {
            children << freshMarkup(target, level + 1, raw, indent, unit, lineEnd);
            continue;
        }
        if (index == next)
            value = raw;
        else if (field.isScalar() && isSet(element, index))
            value = textOf(element, index);
        else
            continue;
        if (field.attribute)
            attributes +=
                QStringLiteral(" %1=\"%2\"").arg(field.xmlName, escapedValue(value, encoding, QLatin1Char('"')));
        else
            children << QStringLiteral("<%1>%2</%1>").arg(field.xmlName, escapedValue(value, encoding));
    }
    const QString name = target.missing.at(level);
    // An element without children is written self-closing.
    if (children.isEmpty())
        return QStringLiteral("<%1%2/>").arg(name, attributes);
    // Example: with indent "  ", unit "    " and level 1, the closing tag sits at six spaces and
    // the children at ten.
    const QString outer = indent + unit.repeated(level);
    QString markupText = QStringLiteral("<%1%2>").arg(name, attributes);
    for (const QString& child : children)
        markupText += lineEnd + outer + unit + child;
    return markupText + lineEnd + outer + QStringLiteral("</%1>").arg(name);
}

void DocumentEditor::State::fillRequiredDefaults(const EditTarget& target)
{
    for (Element* element : target.missingElements) {
        const ClassInfo& info = classOf(*element);
        for (int index = 0; index < info.fieldCount; ++index) {
            const FieldInfo& field = info.fields[index];
            // Fields without a default, fields not written, and fields already set are skipped.
            if (!field.hasDefaultValue() || !field.isWritten(false) || isSet(*element, index))
                continue;
            try {
                // Setting the field from its own current text is what lets freshMarkup, which
                // writes only set scalar fields, include the default.
                setFromText(*element, index, textOf(*element, index));
            } catch (const VANTEL::VTException&) {
                // a default its own rule refuses stays unwritten; the check names it
            }
        }
    }
}

void DocumentEditor::State::removeValue(const EditTarget& target, QVector<TextChange>* changes)
{
    Element& element = *target.element;
    const FieldInfo& field = classOf(element).fields[target.field];
    // An item index removes just that item; otherwise the whole field is reset.
    if (target.item >= 0)
        removeItem(element, target.field, target.item);
    else
        resetField(element, target.field);
    if (!hasText())
        return;
    const TextEdits edits(text, markup);
    const MarkupElement& holder = markup.at(target.markup);
    const QVector<int> occurrences = markup.childrenNamed(holder, field.xmlName);
    // Only the markup element of that item is removed.
    if (target.item >= 0) {
        changes->append(edits.removeElement(markup.at(occurrences.at(target.item))));
        return;
    }
    // The field's attribute, if any, and every element occurrence of it are removed.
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
    // Without text there is nothing to check, so the expected tree is simply taken.
    if (!hasText()) {
        *tree = expected;
        return true;
    }
    // Changes are applied from the highest start down, so one change never shifts the offsets of
    // those still to apply. Example: with changes at 10 and 40, the one at 40 goes first.
    std::sort(changes.begin(), changes.end(),
              [](const TextChange& a, const TextChange& b) { return a.start > b.start; });
    QString changed = text;
    for (const TextChange& change : changes)
        change.applyTo(changed);
    auto reread = std::make_unique<MachineConfiguration>();
    const DocumentError unread = readTree(changed, *reread);
    if (unread.failed())
        return fail(Error::Check, QStringLiteral("the changed document would not read: %1").arg(unread.message),
                    unread.line, unread.column);
    // A difference from the expected tree is refused, naming the fields that differ, or the root
    // when none are named.
    if (!(*reread == expected)) {
        const QStringList differing = differingFields(expected, *reread);
        return fail(Error::Check, QStringLiteral("the changed document would read differently than intended at: %1")
                                      .arg(differing.isEmpty() ? QStringLiteral("(the root)")
                                                               : differing.join(QStringLiteral(", "))));
    }
    // The markup is scanned again so its offsets match the new text.
    XmlMarkup rescanned;
    QString reason;
    if (!rescanned.scan(changed, &reason))
        return fail(Error::Check, reason);
    // Text, markup and tree are replaced together, and only after every check has passed.
    text = changed;
    markup = rescanned;
    tree = std::move(reread);
    return true;
}

} // namespace orvex
