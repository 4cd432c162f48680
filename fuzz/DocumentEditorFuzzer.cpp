// The document editor on arbitrary documents and edits. The bytes after the
// document's choose the edits (kind, a path from the document's own fields
// or the fuzzer's text, a value). Every edit is
// refused with the text as it was, or its result reads back as the same
// edit made by the library on the tree alone, and a value that was already
// in the text changes its own line and no other.

#include "FuzzSupport.h"

#include <orvex/DocumentEditor.h>
#include <orvex/Paths.h>
#include <orvex/Reflection.h>
#include <orvex/Walk.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <QStringList>

namespace {

using Change = orvex::DocumentEditor::Change;

// The paths of the fields the document holds, list items indexed.
QStringList fieldPaths(const orvex::MachineConfiguration& root)
{
    QStringList paths;
    orvex::forEachElementWithPath(root, orvex::WalkChildren::Held,
                                  [&](const orvex::Element& element, const QString& path) {
                                      const auto& info = orvex::reflect::classOf(element);
                                      for (int i = 0; i < info.fieldCount; ++i) {
                                          if (info.fields[i].isScalar())
                                              paths << orvex::joinPath(path, orvex::fieldStep(info.fields[i]));
                                      }
                                  });
    return paths;
}

QString text(FuzzedDataProvider& input, size_t maxLength)
{
    return QString::fromUtf8(QByteArray::fromStdString(input.ConsumeRandomLengthString(maxLength)));
}

// The lines of `text` that differ, when both have as many; -1 otherwise.
int changedLines(const QString& before, const QString& after)
{
    const QStringList a = before.split(QLatin1Char('\n'));
    const QStringList b = after.split(QLatin1Char('\n'));
    if (a.size() != b.size())
        return -1;
    int changed = 0;
    for (int i = 0; i < a.size(); ++i)
        changed += a.at(i) != b.at(i);
    return changed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The document, then a zero byte and the bytes that choose the edits, so
    // that a seed is a document as it stands.
    const QByteArray whole(reinterpret_cast<const char*>(data), int(size));
    const int split = whole.lastIndexOf('\0');
    const QByteArray document = split < 0 ? whole : whole.left(split);
    const QByteArray choices = split < 0 ? QByteArray() : whole.mid(split + 1);
    FuzzedDataProvider input(reinterpret_cast<const uint8_t*>(choices.constData()), size_t(choices.size()));
    const int editCount = input.ConsumeIntegralInRange(1, 3);
    struct Chosen
    {
        Change::Kind kind;
        int pathChoice;
        QString ownPath;
        QString value;
    };
    QVector<Chosen> chosen;
    for (int i = 0; i < editCount; ++i) {
        Chosen edit;
        edit.kind = static_cast<Change::Kind>(input.ConsumeIntegralInRange(0, 3));
        edit.pathChoice = input.ConsumeIntegral<uint16_t>();
        edit.ownPath = input.ConsumeBool() ? text(input, 64) : QString();
        edit.value = text(input, 32);
        chosen.append(edit);
    }

    orvex::DocumentEditor editor;
    if (!editor.open(document))
        return 0;
    fuzz::require(editor.bytes() == document, "an opened document's bytes are its own");
    const QStringList paths = fieldPaths(editor.document());
    for (const Chosen& edit : chosen) {
        Change change{edit.kind, edit.ownPath, edit.value};
        if (change.path.isNull() && !paths.isEmpty())
            change.path = paths.at(edit.pathChoice % paths.size());
        const QByteArray before = editor.bytes();
        const QString textBefore = editor.text();
        orvex::DocumentEditor onTree;
        onTree.open(editor.document());
        orvex::PathTarget found;
        QString ignored;
        orvex::MachineConfiguration probe(editor.document());
        const bool wasSet = orvex::findPath(probe, change.path, &found, &ignored) && found.field >= 0 &&
                            found.item < 0 && orvex::reflect::isSet(*found.element, found.field);

        if (!editor.apply({change})) {
            fuzz::require(editor.bytes() == before, "a refused edit leaves the text");
            continue;
        }
        fuzz::require(onTree.apply({change}), "an edit the text takes, the tree takes");
        fuzz::require(editor.document() == onTree.document(), "the text reads as the library's change of the tree");
        orvex::DocumentEditor reread;
        fuzz::require(reread.open(editor.bytes()), "an edited document opens again");
        fuzz::require(reread.document() == editor.document(), "an edited document reads back as its tree");
        const bool plainValue = !change.value.contains(QLatin1Char('\n')) && !change.value.contains(QLatin1Char('\r'));
        if (change.kind == Change::Kind::Set && wasSet && plainValue) {
            const int changed = changedLines(textBefore, editor.text());
            // A choice switched removes the other branch's lines as well.
            fuzz::require(changed <= 1, "a value set changes its own line and no other");
        }
    }
    return 0;
}
