/*
 * Follows an XML read for a FindingSink and turns what it meets into findings. ReadState keeps a
 * stack of frames, one per element entered, along with the current element's path and each
 * element's start position by path. The caller pairs enterElement and leaveElement around every
 * element, calls nextIsItem just before entering a list item, and calls noteFieldElement or
 * readFieldText as fields start. Findings built by note take the reader's position and go to the
 * sink through tell. Setters' findings made later are completed by place from this same state.
 */
#include "ReadNotes.h"

#include <orvex/Descriptors.h>
#include <orvex/Paths.h>

#include <QHash>
#include <QXmlStreamReader>

namespace orvex::detail {
namespace {

// The classes that hold an element of each name, for "it belongs in ...".
const QHash<QString, QStringList>& parentsByElementName()
{
    // Built once, on the first call, from the element fields of every class; attribute fields are
    // left out. A name held by several classes lists each of them in allClasses order.
    static const QHash<QString, QStringList> parents = [] {
        QHash<QString, QStringList> byName;
        for (const ClassInfo* info : allClasses()) {
            for (int i = 0; i < info->elementFieldCount(); ++i)
                byName[info->fields[i].xmlName].append(info->name);
        }
        return byName;
    }();
    return parents;
}

// At most three names are quoted, with ", ..." after them when there are more; A, B, C, D gives
// 'A', 'B', 'C', ...
QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names.mid(0, 3))
        quoted.append(QLatin1Char('\'') + name + QLatin1Char('\''));
    return quoted.join(QStringLiteral(", ")) + (names.size() > 3 ? QStringLiteral(", ...") : QString());
}

const QString kXsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

} // namespace

ReadState* ReadState::waitingFor(const FindingSink& sink)
{
    FindingPlace* place = SinkAccess::place(sink);
    ReadState* state = place ? place->read() : nullptr;
    // A state that has been begun and not yet ended is not returned.
    return state && !state->reading() ? state : nullptr;
}

// A finding at the reader's position, about `field` of the current element.
Finding ReadState::note(Rule rule, const QString& field, bool attribute) const
{
    Finding finding;
    finding.rule = rule;
    finding.severity = Severity::Warning;
    // Needs at least one frame, so it may only be called inside an element.
    finding.className = m_frames.back().info->name;
    finding.path = m_path;
    finding.field = field;
    finding.attribute = attribute;
    finding.line = m_reader->lineNumber();
    // QXmlStreamReader counts columns from 0; findings count from 1.
    finding.column = m_reader->columnNumber() + 1;
    return finding;
}

// The path grows and shrinks by one step per element, so that following the
// reader costs no more than the elements it reads.
void ReadState::enterElement(const ClassInfo& info)
{
    // Saved in the frame so that leaveElement can cut the path back to this length.
    const int pathLength = m_path.size();
    // The root adds no step, so the path stays empty while the reader is in the root.
    if (!m_frames.empty()) {
        if (!m_path.isEmpty())
            m_path += QLatin1Char('/');
        const QString name = m_reader->name().toString();
        m_path += m_nextItem >= 0 ? itemStep(name, m_nextItem + 1) : name;
    }
    // Only the element entered straight after nextIsItem counts as an item.
    m_nextItem = -1;
    // insert replaces the start of an earlier element that had the same path.
    m_startOf.insert(m_path, {m_reader->lineNumber(), m_reader->columnNumber() + 1});
    // The empty braces zero firstLine, which marks every field as not yet given.
    m_frames.push_back({&info, pathLength, {}});
    Frame& frame = m_frames.back();
    // Attribute fields come after all element fields, so any index below this one names an element
    // field.
    const int firstAttribute = info.elementFieldCount();
    for (const QXmlStreamAttribute& attribute : m_reader->attributes()) {
        const int field = info.fieldByXmlName(attribute.name());
        if (field >= firstAttribute) {
            // Recorded so that noteFieldElement can see the attribute as already given. firstLine
            // has 64 slots, so field indexes must stay below 64.
            frame.firstLine[field] = m_reader->lineNumber();
            continue;
        }
        // Schema locations for editors are not the document's content.
        if (attribute.namespaceUri() == kXsiNamespace)
            continue;
        const QString name = attribute.qualifiedName().toString();
        const int near = info.nearestField(name, true);
        // An element field written as an attribute.
        const bool element = near < 0 && field >= 0 && attribute.namespaceUri().isEmpty();
        Finding finding = note(element ? Rule::MisplacedName : Rule::UnknownName, name, true);
        finding.written = attribute.value().toString();
        if (near >= 0)
            finding.meant = info.fields[near].xmlName;
        finding.message = QStringLiteral("unknown attribute '%1' of '%2'; ").arg(name, info.name) +
                          (element    ? QStringLiteral("it is ignored; did you mean the element '%1'?").arg(name)
                           : near < 0 ? QStringLiteral("it is ignored")
                                      : QStringLiteral("did you mean '%1'?").arg(finding.meant));
        tell(finding);
    }
    // A default namespace puts the element and all it holds in it; the
    // reader looks at local names only, the schema at names without one.
    for (const QXmlStreamNamespaceDeclaration& declaration : m_reader->namespaceDeclarations()) {
        // Only a default namespace with a nonempty URI is reported; prefixed declarations and
        // xmlns="" are not.
        if (declaration.prefix().isEmpty() && !declaration.namespaceUri().isEmpty()) {
            Finding finding = note(Rule::UnknownName, QStringLiteral("xmlns"), true);
            finding.written = declaration.namespaceUri().toString();
            finding.message = QStringLiteral("the namespace '%1' is ignored; the elements of a configuration have none")
                                  .arg(finding.written);
            tell(finding);
        }
    }
}

void ReadState::leaveElement()
{
    const int pathLength = m_frames.back().pathLength;
    // Keeps only the step just left, without its slash: path "a/b" with a saved length of 1 gives
    // "b", and path "a" with a saved length of 0 gives "a".
    m_lastLeft = m_path.mid(pathLength == 0 ? 0 : pathLength + 1);
    m_path.truncate(pathLength);
    m_frames.pop_back();
}

void ReadState::noteUnknownElement()
{
    const ClassInfo& info = *m_frames.back().info;
    const QString name = m_reader->name().toString();
    const QStringList parents = parentsByElementName().value(name);
    // A name that another class holds is reported as misplaced, with no suggestion of a close
    // name.
    if (!parents.isEmpty()) {
        Finding finding = note(Rule::MisplacedName, name, false);
        finding.message = QStringLiteral("'%1' does not belong in '%2'; it belongs in %3; it is skipped")
                              .arg(name, info.name, quotedList(parents));
        tell(finding);
        return;
    }
    const int near = info.nearestField(name, false);
    Finding finding = note(Rule::UnknownName, name, false);
    if (near >= 0)
        finding.meant = info.fields[near].xmlName;
    finding.message =
        QStringLiteral("unknown element '%1' in '%2'; ").arg(name, info.name) +
        (near < 0 ? QStringLiteral("it is skipped") : QStringLiteral("did you mean '%1'?").arg(finding.meant));
    tell(finding);
}

void ReadState::noteFieldElement(int field)
{
    Frame& frame = m_frames.back();
    const FieldInfo& info = frame.info->fields[field];
    // An attribute field written as an element is reported but still read.
    if (info.attribute) {
        Finding finding = note(Rule::MisplacedName, info.xmlName, false);
        finding.fieldIndex = field;
        finding.message =
            QStringLiteral("'%1' is an attribute of '%2' (%1=\"...\"); given as an element, it is read all the same")
                .arg(info.xmlName, frame.info->name);
        tell(finding);
    }
    // List items are never recorded in firstLine, so they never count as repeats.
    if (info.kind == FieldKind::StringList || info.kind == FieldKind::ElementList)
        return; // every occurrence adds an item
    // A choice holds one branch: any branch given before is the first.
    int given = field;
    // In a choice, given becomes the highest-indexed field already recorded. A repeat is never
    // recorded, so that field is normally the branch given first.
    for (int i = 0; frame.info->choice && i < frame.info->fieldCount; ++i) {
        if (frame.firstLine[i] != 0)
            given = i;
    }
    const qint64 first = frame.firstLine[given];
    if (first == 0) {
        frame.firstLine[field] = m_reader->lineNumber();
        return;
    }
    QString outcome = QStringLiteral("the last one wins");
    // A nested element outside a choice is read twice into the same child, so its values merge; a
    // choice replaces the branch.
    if (info.kind == FieldKind::Element && !frame.info->choice)
        outcome = QStringLiteral("both are read into one element, the last one's values win");
    else if (frame.info->choice)
        outcome = QStringLiteral("'%1' holds one of them, the last one replaces the first").arg(frame.info->name);
    const QString& firstName = frame.info->fields[given].xmlName;
    const QString repeated = given == field ? QStringLiteral("'%1' is given again").arg(info.xmlName)
                                            : QStringLiteral("'%1' is given after '%2'").arg(info.xmlName, firstName);
    Finding finding = note(Rule::Repeat, info.xmlName, false);
    finding.fieldIndex = field;
    finding.message = QStringLiteral("%1 (first at line %2); %3").arg(repeated).arg(first).arg(outcome);
    tell(finding);
}

QString ReadState::readFieldText(const FieldInfo& field, QXmlStreamReader& reader)
{
    // The value element's own path, which findings about its contents use instead of the parent's
    // path.
    const QString valuePath = m_path.isEmpty() ? field.xmlName : m_path + QLatin1Char('/') + field.xmlName;
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        if (attribute.namespaceUri() == kXsiNamespace)
            continue;
        const QString name = attribute.qualifiedName().toString();
        Finding finding = note(Rule::UnknownName, name, true);
        finding.path = valuePath;
        finding.written = attribute.value().toString();
        finding.message =
            QStringLiteral("attribute '%1' of '%2', which holds a value only; it is ignored").arg(name, field.xmlName);
        tell(finding);
    }
    // As GetTextValue reads it: characters and entities, without comments,
    // processing instructions and child elements, up to the end tag.
    QString text(QLatin1String(""));
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
        // CDATA sections also come through as Characters, so their text is kept as well.
        case QXmlStreamReader::EntityReference:
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            return text;
        case QXmlStreamReader::StartElement: {
            const QString name = reader.name().toString();
            Finding finding = note(Rule::UnknownName, name, false);
            finding.path = valuePath;
            finding.message = QStringLiteral("element '%1' in '%2', which holds a value only; it is skipped")
                                  .arg(name, field.xmlName);
            tell(finding);
            // The whole child is passed over, its text included, so that text never joins the
            // value.
            reader.skipCurrentElement();
            break;
        }
        default:
            // On a read error or at the end of input, the text gathered so far is returned.
            if (reader.hasError() || reader.atEnd())
                return text;
        }
    }
}

void ReadState::noteStrayText()
{
    // The reader stands at the end of the text; the finding goes to the line
    // where its first word stands.
    const QStringRef text = m_reader->text();
    int first = 0;
    while (first < text.size() && text.at(first).isSpace())
        ++first;
    Finding finding = note(Rule::StrayText, QString(), false);
    finding.line = m_reader->lineNumber() - text.mid(first).count(QLatin1Char('\n'));
    // The column of the first word is not worked out, so the finding points at the start of its
    // line.
    finding.column = 1;
    finding.written = text.trimmed().toString();
    // The full trimmed text goes into written; the message shows only its first 40 characters.
    finding.message = QStringLiteral("text '%1' in '%2', which holds elements only, is skipped")
                          .arg(text.trimmed().left(40).toString(), m_frames.back().info->name);
    tell(finding);
}

void ReadState::noteText(const FieldInfo& field, int index, qint64 line, qint64 column, const QString& text,
                         const QString& why, const QString& readsAs)
{
    // The caller's line and column replace the reader's, because the text may have been read
    // before the reader reached its current position.
    Finding finding = note(Rule::LenientText, field.xmlName, field.attribute);
    finding.fieldIndex = index;
    finding.line = line;
    finding.column = column + 1;
    finding.written = text;
    finding.message = why;
    finding.readsAs = readsAs;
    tell(finding);
}

// A setter's or an append's finding while the reader stands on the end tag
// of the field, or of the list item just read.
void ReadState::place(Finding& finding) const
{
    // Outside a read the finding is left as it came.
    if (m_frames.empty() || !m_reader)
        return;
    finding.path = m_path;
    if (finding.rule == Rule::ListItemIncomplete) {
        const int bracket = m_lastLeft.indexOf(QLatin1Char('['));
        // The step of the item just left names its index: with "entry[3]" as the last step and
        // field "entry", item becomes 3. bracket > 0 demands a name before the bracket.
        if (bracket > 0 && m_lastLeft.left(bracket) == finding.field)
            finding.item = m_lastLeft.mid(bracket + 1).chopped(1).toInt();
    }
    // A field finding that set no written text takes the text last passed to readingText.
    if (finding.written.isNull() && finding.fieldIndex >= 0 && finding.rule != Rule::ListItemIncomplete)
        finding.written = m_text;
    // A line of 0 means the finding has no position yet, so it takes the reader's, which stands on
    // the end tag.
    if (finding.line == 0) {
        finding.line = m_reader->lineNumber();
        finding.column = m_reader->columnNumber() + 1;
    }
}

} // namespace orvex::detail
