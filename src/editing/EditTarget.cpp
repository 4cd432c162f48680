/*
 * Resolves a parsed path against a document tree, and against its XML markup when there is one,
 * filling an EditTarget with where an edit or read lands. resolveTarget builds one Walk over the
 * caller's target and error, skips a leading step that names the root, and calls step for each
 * remaining step. Each step looks up the field, records choice elements and checks the list index.
 * It then descends, moving element and markup together, so the target learns which elements the
 * text still lacks. findPath reuses the same walk as a read with empty markup.
 */
#include "EditTarget.h"

#include <orvex/Paths.h>
#include <runtime/Descriptors.h>

namespace orvex::editing {

using namespace reflect;

namespace {

// Follows one path step at a time; each step either descends or ends the walk.
class Walk
{
public:
    // The target and error are written through references for the walk's whole life, so both
    // pointers must be non-null and outlive it.
    Walk(Element& root, const XmlMarkup& markup, EditKind kind, EditTarget* target, QString* error)
        : m_markup(markup), m_kind(kind), m_target(*target), m_error(*error)
    {
        m_target.element = &root;
        m_target.markup = markup.size() > 0 ? 0 : -1; // a tree without a text has no markup
    }

    bool step(const PathStep& step, bool last);
    // Set by resolveTarget before each call to step, so listIndex can record which step took an
    // appended item.
    int m_stepIndex = 0; // of the step being followed, in the whole path
    // Append names a list without an index on its way; else it is refused.
    bool appendedOrNotAsked()
    {
        if (m_kind != EditKind::Append || m_appended)
            return true;
        return fail(QStringLiteral("%1 has no list to append to; append adds an item to a list given without an "
                                   "item index")
                        .arg(m_target.walked));
    }

private:
    // Only set and append may name an item one past the end of a list; unset, remove and read stay
    // within what exists.
    bool creates() const { return m_kind == EditKind::Set || m_kind == EditKind::Append; }
    // Reading takes an element as the end of a path; an edit needs a field.
    bool endsAtField(const FieldInfo& field) const
    {
        return m_kind != EditKind::Read || (field.kind != FieldKind::Element && field.kind != FieldKind::ElementList);
    }
    bool fail(const QString& message)
    {
        m_error = message;
        return false;
    }
    // The markup of a list's items, when the text holds them as the tree does.
    bool listMarkup(int field, QVector<int>* items);
    bool listIndex(const PathStep& step, int count, int* index);
    void descend(Element& element, int markup, const QString& name);

    const XmlMarkup& m_markup;
    EditKind m_kind;
    EditTarget& m_target;
    QString& m_error;
    bool m_appended = false;
};

bool Walk::listMarkup(int field, QVector<int>* items)
{
    // Without markup there is nothing to compare and items stays empty; step reads it only when
    // markup is present.
    if (m_target.markup < 0)
        return true;
    const FieldInfo& info = classOf(*m_target.element).fields[field];
    *items = m_markup.childrenNamed(m_markup.at(m_target.markup), info.xmlName);
    const int count = itemCount(*m_target.element, field);
    if (items->size() != count)
        return fail(QStringLiteral("%1 holds %2 item(s) in the text but %3 in the document; it cannot be changed "
                                   "in place")
                        .arg(m_target.walked)
                        .arg(items->size())
                        .arg(count));
    return true;
}

bool Walk::listIndex(const PathStep& step, int count, int* index)
{
    *index = step.index;
    // On an append, the first list given without an index takes a new item: with 3 items the index
    // becomes 4, recorded with the step number. Later unindexed lists fall through to the error
    // below.
    if (*index == 0 && m_kind == EditKind::Append && !m_appended) {
        m_appended = true;
        *index = count + 1;
        m_target.appendedStep = m_stepIndex;
        m_target.appendedIndex = *index;
    }
    if (*index == 0 && m_kind == EditKind::Read)
        *index = 1; // reading takes a list's first item
    if (*index == 0) {
        m_target.needsItemIndex = true;
        return fail(QStringLiteral("%1 is a list of %2 item(s); give an item index (%1[1] to %1[%3])")
                        .arg(m_target.walked)
                        .arg(count)
                        .arg(count + 1));
    }
    // Valid indexes run from 1 to count, and set and append also take count + 1, which step turns
    // into appendItem. With 3 items, [4] passes for a set but [5] fails.
    if (*index <= count || (*index == count + 1 && creates()))
        return true;
    return fail(QStringLiteral("%1 has %2 item(s); there is no item %3").arg(m_target.walked).arg(count).arg(*index));
}

void Walk::descend(Element& element, int markup, const QString& name)
{
    // Only the first step off the markup records an anchor. After it m_target.markup is -1, so
    // deeper missing elements keep that anchor and only extend missing.
    if (markup < 0 && m_target.markup >= 0) {
        m_target.anchor = m_target.markup;
        m_target.anchorClass = &classOf(*m_target.element);
    }
    if (markup < 0) {
        m_target.missing << name;
        m_target.missingElements << &element;
    }
    m_target.element = &element;
    m_target.markup = markup;
}

bool Walk::step(const PathStep& step, bool last)
{
    Element& element = *m_target.element;
    const ClassInfo& info = classOf(element);
    const int field = info.fieldByXmlName(step.name);
    // walked grows before any check, so every message names the path up to and including this
    // step.
    m_target.walked = joinPath(m_target.walked, (step.attribute ? QStringLiteral("@") : QString()) + step.name);
    if (field < 0 || info.fields[field].attribute != step.attribute) {
        // The same name of the other kind, else a slip of the keyboard away.
        const int near = field >= 0 ? field : info.nearestField(step.name, step.attribute);
        return fail(
            QStringLiteral("%1 has no %2 '%3'")
                .arg(info.name, step.attribute ? QStringLiteral("attribute") : QStringLiteral("element"), step.name) +
            (near < 0 ? QString() : QStringLiteral("; did you mean '%1'?").arg(fieldStep(info.fields[near]))));
    }
    // Recorded before any check below can fail, together with the choice element's markup, so a
    // set can switch it to this branch.
    if (info.choice)
        m_target.choices.append({&element, m_target.markup, field});
    const FieldInfo& descriptor = info.fields[field];
    const bool isList = descriptor.kind == FieldKind::ElementList || descriptor.kind == FieldKind::StringList;
    if (!isList && step.index > 0)
        return fail(QStringLiteral("%1 is not a list").arg(m_target.walked));
    // Only element fields can be walked through; a value or a string list in the middle of a path
    // is an error.
    if (!last && descriptor.kind != FieldKind::Element && descriptor.kind != FieldKind::ElementList)
        return fail(QStringLiteral("%1 is a value, not an element").arg(m_target.walked));
    // An unset without an index clears the whole list, and a read of a string list without an
    // index returns all of it. An element list read without an index goes to its first item
    // instead.
    const bool wholeList =
        isList && step.index == 0 && last &&
        (m_kind == EditKind::Unset || (m_kind == EditKind::Read && descriptor.kind == FieldKind::StringList));
    // For a read ending at an element field this is false, so the walk descends into that element
    // and field stays -1, naming the element itself.
    if (last && endsAtField(descriptor)) {
        m_target.field = field;
        if (creates() && (descriptor.kind == FieldKind::Element || descriptor.kind == FieldKind::ElementList))
            return fail(QStringLiteral("%1 is an element; give the path of a field").arg(m_target.walked));
        if (m_kind == EditKind::Remove && (!isList || step.index == 0))
            return fail(QStringLiteral("%1 is not a list item; give one as Name[i]").arg(m_target.walked));
        if (!isList || wholeList)
            return true;
    }
    QVector<int> items;
    if (descriptor.kind == FieldKind::Element) {
        if (!isSet(element, field) && m_kind == EditKind::Read)
            return fail(QStringLiteral("%1 is not present").arg(m_target.walked));
        // An unset or remove of an absent element has nothing to do: absent stops the loop in
        // resolveTarget and makes it succeed.
        if (!isSet(element, field) && !creates()) {
            m_target.absent = true;
            return true;
        }
        // When the text repeats the element, the last child with that name is the one followed.
        const QVector<int> found =
            m_target.markup < 0 ? QVector<int>() : m_markup.childrenNamed(m_markup.at(m_target.markup), step.name);
        // Set and append reach this even when the field is not set; without matching markup the
        // child is recorded as missing, to be inserted.
        descend(child(element, field), found.isEmpty() ? -1 : found.last(), step.name);
        return true;
    }
    const int count = itemCount(element, field);
    int index = 0;
    if (!listMarkup(field, &items) || !listIndex(step, count, &index))
        return false;
    if (last && endsAtField(descriptor)) {
        // item is zero-based: [2] gives 1, and an item appended after 3 gives 3, the list's size.
        m_target.item = index - 1;
        return true;
    }
    // An index one past the end adds an item to the tree that the text cannot hold yet, so its
    // markup is -1.
    if (index <= count)
        descend(item(element, field, index - 1), m_target.markup < 0 ? -1 : items.at(index - 1), step.name);
    else
        descend(appendItem(element, field), -1, step.name);
    return true;
}

} // namespace

bool resolveTarget(Element& root, const XmlMarkup& markup, const QVector<PathStep>& path, EditKind kind,
                   EditTarget* target, QString* error)
{
    Walk walk(root, markup, kind, target, error);
    // A leading step naming the root is skipped, except when it is an edit's only step, where it
    // is taken as a field name. A read of the root's name alone resolves to the root with field
    // -1.
    const bool rootNamed = !path.isEmpty() && !path.first().attribute && path.first().name == root.GetObjectName();
    const int first = rootNamed && (path.size() > 1 || kind == EditKind::Read) ? 1 : 0;
    // The loop stops early once a step finds the target absent.
    for (int i = first; i < path.size() && !target->absent; ++i) {
        walk.m_stepIndex = i;
        if (!walk.step(path.at(i), i == path.size() - 1))
            return false;
    }
    // An absent target succeeds without the append check.
    return target->absent || walk.appendedOrNotAsked();
}

} // namespace orvex::editing

namespace orvex {

bool findPath(Element& root, const QString& path, PathTarget* target, QString* error)
{
    QVector<PathStep> steps;
    editing::EditTarget found;
    // Reads through the tree alone with an empty markup, so only element, field and item are
    // passed out.
    if (!parsePath(path, &steps, error) ||
        !editing::resolveTarget(root, editing::XmlMarkup(), steps, editing::EditKind::Read, &found, error))
        return false;
    *target = {found.element, found.field, found.item};
    return true;
}

} // namespace orvex
