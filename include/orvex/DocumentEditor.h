#pragma once

// Changes a configuration document in its own text: a set value replaces
// only the characters of that value, a new element is inserted where the
// writer would put it and indented like its siblings, and everything else
// (declaration, byte-order mark, encoding, line ends, comments, CDATA,
// entity references, attribute quoting, elements the schema does not know)
// stays byte for byte. Every edit is checked by reading the changed text
// back: an edit whose result would read as anything other than the document
// plus the requested change is refused and leaves the text as it was.
//
// Paths name elements by name, list items by index from 1 and attributes by
// @name ("Applications/Locate/LocateClient[2]/ListenPort",
// "addons/CCOConfig/System/SubSystem[1]/@name"); the root's name may be left
// out. A list without an index is an error, except for append.

#include <orvex/Export.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace orvex {

class MachineConfiguration;
class Element;

class ORVEX_EXPORT DocumentEditor
{
public:
    enum class Error {
        None,
        Document,  // the bytes are not a document that can be changed in place
        Path,      // the path names no field, or something absent
        ItemIndex, // the path names a list of elements without an item index; append() adds an item
        Value,     // the field's rule refuses the value, or XML cannot carry it
        Check,     // the changed text would not read back as intended
        Finding,   // the edit would add a finding the document did not have (setRefusesNewFindings)
    };

    // One change of apply(): what set(), append(), unset() and remove() do.
    struct Change
    {
        enum class Kind { Set, Append, Unset, Remove };
        Kind kind = Kind::Set;
        QString path;
        QString value; // for Set and Append
    };

    DocumentEditor();
    ~DocumentEditor();
    DocumentEditor(const DocumentEditor&) = delete;
    DocumentEditor& operator=(const DocumentEditor&) = delete;

    // Reads an XML document. Its findings do not stop it; only bytes that are
    // not a document (or not one text in one encoding) do, and a document in
    // a binary form ("a binary document; convert it to XML to edit it": read
    // it with readDocument and open the tree). `fileName` names the document
    // in errorString().
    bool open(const QByteArray& bytes, const QString& fileName = QString());
    // Edits a tree without a text (a document of a binary form): the same
    // paths and rules, and document() is the result.
    void open(const MachineConfiguration& document);

    // Sets a field or string-list item. Missing elements on the way are
    // inserted; an index one past a list's end appends an item.
    bool set(const QString& path, const QString& value);
    // As set, where the path's first list without an index gets a new item.
    bool append(const QString& path, const QString& value);
    // Removes a field's elements or attribute; nothing to do when it is absent.
    bool unset(const QString& path);
    // Removes one list item: the path ends in Name[i].
    bool remove(const QString& path);
    // Makes the changes, in order, as one edit with one check at its end: all
    // of them, or none. Appends of one list without an item index add one
    // item, which the later ones fill ("Server/ServerHost", then
    // "Server/ServerPort"); so does an index one past the list's end.
    bool apply(const QVector<Change>& changes);

    // An edit is refused (Error::Finding, the text unchanged) when the
    // changed document would hold a finding the document did not: a required
    // value unset, an inserted element whose required field has no default
    // and is not given. A new element is written as the writer writes a
    // fresh one, its required fields with their defaults. On by default.
    void setRefusesNewFindings(bool refuse);

    // The same edits addressed from an element of document(), as a host with
    // its own editing surface holds it (reached through the typed accessors,
    // editor.document().GetApplications().GetBasic().GetLogging()); `path`
    // goes on from there ("LoggingPort", "@name", "Dependency[2]"). An element
    // of document() stands until the next edit that succeeds, after which
    // document() is the tree read from the changed text.
    bool set(const Element& element, const QString& path, const QString& value);
    bool append(const Element& element, const QString& path, const QString& value);
    bool unset(const Element& element, const QString& path);
    // Removes `item`, an item of a list of elements of document().
    bool remove(const Element& item);

    // The document as it stands, in its own encoding; empty for a tree.
    QByteArray bytes() const;
    QString text() const;
    // The document read from the text as it stands.
    const MachineConfiguration& document() const;

    Error error() const;
    // Why the last call failed. An error in the text opened is given as
    // "FILE:LINE:COLUMN: message" with the name given to open(), when one was.
    QString errorString() const;
    // Where in the text the last error stands: the line from 1 (0 when it has
    // none) and the column from 0 (-1 when it has none); for a changed text
    // that would not read, the place in the changed text.
    qint64 errorLine() const;
    qint64 errorColumn() const;
    // The name given to open().
    QString fileName() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// `text`, the XML of a configuration document, with the value of every secret
// field (a credential) it holds replaced by "***" and every other character as
// it was: a text to show. A masked value keeps its line ends, so that each line
// of the text stands on the same line of the masked text (a diff of two texts
// can be shown line for line from the masked ones). Null when the text is no
// markup that can be followed.
ORVEX_EXPORT QString maskedDocumentText(const QString& text);

} // namespace orvex
