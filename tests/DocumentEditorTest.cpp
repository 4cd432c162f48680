// In-place edits: each edit changes only the characters a person would have
// typed, in every way a document may be formatted and encoded.

#include <orvex/DocumentEditor.h>
#include <orvex/Documents.h>
#include <orvex/MachineConfiguration.h>

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextCodec>

#include <functional>

namespace {

// The document every edit starts from, indented by four spaces with line
// feeds; each variant below reformats it and its expected results alike.
const char* const kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<MachineConfiguration version="4.2">
    <!-- the workstation -->
    <HostName>NORTH-WS01</HostName>
    <SorvelVersion>4.2.1</SorvelVersion>
    <Applications>
        <Ombrel>
            <DbHost>db&amp;1</DbHost>
            <StorageIP><![CDATA[10.0.0.1]]></StorageIP>
            <Tracker>
                <TrackerIP>10.20.1.70</TrackerIP>
            </Tracker>
            <Tracker>
                <TrackerIP>10.20.1.71</TrackerIP>
            </Tracker>
        </Ombrel>
    </Applications>
    <Frame/>
</MachineConfiguration>
)";

// One way to format and encode the document. format rewrites the text and encode turns it into the
// bytes the editor opens. Both the input and the expected result pass through it, so an edit must
// keep whatever form the input had.
struct Variant
{
    const char* name;
    std::function<QString(QString)> format;
    std::function<QByteArray(const QString&)> encode;
};

// Replaces each run of four-space units at the start of a line with that many copies of unit, and
// copies the text between matches unchanged; for example, an eight-space indent with a tab as unit
// becomes two tabs.
QString reindented(QString text, const QString& unit)
{
    // MultilineOption makes ^ match after every line feed, so each line's indent is found; only
    // whole multiples of four spaces are caught.
    static const QRegularExpression indent(QStringLiteral("^((?:    )+)"), QRegularExpression::MultilineOption);
    QString result;
    int from = 0;
    for (auto it = indent.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        // Appends the text since the last match, then capturedLength()/4 copies of unit, one per
        // indent level.
        result += text.midRef(from, match.capturedStart() - from) + unit.repeated(match.capturedLength() / 4);
        from = match.capturedEnd();
    }
    // Appends the tail after the last indent; with no match at all, the text comes back unchanged.
    return result + text.midRef(from);
}

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

// Leaves the text as it is, for variants that change only the encoding.
QString same(QString text)
{
    return text;
}

// Each variant reformats the text one way. The expected texts are written with line feeds and
// four-space indents and get the same format, so new lines must follow the document's own line
// breaks and indent unit.
const Variant kVariants[] = {
    {"writer form", same, utf8},
    {"CRLF", [](QString t) { return t.replace(QLatin1String("\n"), QLatin1String("\r\n")); }, utf8},
    {"CR", [](QString t) { return t.replace(QLatin1String("\n"), QLatin1String("\r")); }, utf8},
    {"tabs", [](QString t) { return reindented(t, QStringLiteral("\t")); }, utf8},
    {"two spaces", [](QString t) { return reindented(t, QStringLiteral("  ")); }, utf8},
    {"comments",
     [](QString t) {
         // Comments inside a value, after an end tag and on a line of their own must come through
         // edits near them unchanged.
         return t.replace(QLatin1String("<HostName>"), QLatin1String("<HostName><!-- asset tag -->"))
             .replace(QLatin1String("</StorageIP>"), QLatin1String("</StorageIP> <!-- storage -->"))
             .replace(QLatin1String("<Ombrel>"), QLatin1String("<Ombrel>\n            <!-- archive -->"));
     },
     utf8},
    {"BOM", same, [](const QString& t) { return "\xEF\xBB\xBF" + t.toUtf8(); }},
    {"UTF-16 with BOM", [](QString t) { return t.replace(QLatin1String("UTF-8"), QLatin1String("UTF-16")); },
     [](const QString& t) { return QTextCodec::codecForName("UTF-16LE")->fromUnicode(QChar(0xFEFF) + t); }},
    {"Latin-1",
     [](QString t) {
         // The declaration names the encoding the bytes are in; the ö, one byte in Latin-1, checks
         // that bytes outside ASCII which the edit does not touch stay as they were.
         return t.replace(QLatin1String("UTF-8"), QLatin1String("ISO-8859-1"))
             .replace(QLatin1String("the workstation"), QStringLiteral("the workstation in Malm\u00f6"));
     },
     [](const QString& t) { return t.toLatin1(); }},
    {"single quotes",
     [](QString t) {
         // \1 keeps the version number, so only the quotes change, and an edit of the attribute
         // must keep the single quotes.
         return t.replace(QRegularExpression(QStringLiteral("version=\"([0-9.]+)\">")),
                          QStringLiteral("version='\\1'>"));
     },
     utf8},
};

// One edit: apply returns whether the editor accepted it. expected gives substitutions on
// kDocument rather than a whole document, so one list serves every variant.
struct Edit
{
    const char* name;
    std::function<bool(orvex::DocumentEditor&)> apply;
    // The expected document: kDocument with these texts replaced.
    std::vector<std::pair<const char*, const char*>> expected;
};

// The expected texts show where new lines go and what they carry, such as a field placed after
// DbHost, or a new parent that carries its other required values with their defaults.
const Edit kEdits[] = {
    {"change a value",
     [](orvex::DocumentEditor& e) { return e.set(QStringLiteral("HostName"), QStringLiteral("NORTH-WS09")); },
     {{"NORTH-WS01", "NORTH-WS09"}}},
    {"change a value with an entity and in CDATA",
     [](orvex::DocumentEditor& e) {
         // The old DbHost value holds an entity, and the new one has < and >, which are written as
         // entity references. The StorageIP value is replaced inside its CDATA section, which
         // stays in place.
         return e.set(QStringLiteral("Applications/Ombrel/DbHost"), QStringLiteral("db<2>")) &&
                e.set(QStringLiteral("Applications/Ombrel/StorageIP"), QStringLiteral("10.0.0.2"));
     },
     {{"db&amp;1", "db&lt;2&gt;"}, {"10.0.0.1", "10.0.0.2"}}},
    {"change an attribute",
     [](orvex::DocumentEditor& e) { return e.set(QStringLiteral("@version"), QStringLiteral("5.0")); },
     {{"4.2\"", "5.0\""}}},
    {"insert a field in field order",
     [](orvex::DocumentEditor& e) {
         // DbPort is not in the document; the expected text puts it on a new line straight after
         // DbHost, at the indent of its siblings.
         return e.set(QStringLiteral("Applications/Ombrel/DbPort"), QStringLiteral("6000"));
     },
     {{"</DbHost>\n", "</DbHost>\n            <DbPort>6000</DbPort>\n"}}},
    {"insert into an empty parent",
     [](orvex::DocumentEditor& e) {
         return e.set(QStringLiteral("Frame/Administration/MapViewPort"), QStringLiteral("1400"));
     },
     {{"<Frame/>", "<Frame>\n        <Administration>\n            <MapViewPort>1400</MapViewPort>\n"
                   "            <MyIPAddress>127.0.0.1</MyIPAddress>\n        </Administration>\n    </Frame>"}}},
    {"unset a list",
     [](orvex::DocumentEditor& e) { return e.unset(QStringLiteral("Applications/Ombrel/Tracker")); },
     {{"            <Tracker>\n                <TrackerIP>10.20.1.70</TrackerIP>\n            </Tracker>\n"
       "            <Tracker>\n                <TrackerIP>10.20.1.71</TrackerIP>\n            </Tracker>\n",
       ""}}},
    {"append a list item with its required values, given and default",
     [](orvex::DocumentEditor& e) {
         // Tracker[3] is one past the two items, so the first change creates a third item and the
         // second fills it in the same edit. append on Server, which has no items, creates one
         // that also gets ServerHost's 127.0.0.1.
         return e.apply({{orvex::DocumentEditor::Change::Kind::Set,
                          QStringLiteral("Applications/Ombrel/Tracker[3]/TrackerIP"), QStringLiteral("10.20.1.72")},
                         {orvex::DocumentEditor::Change::Kind::Set,
                          QStringLiteral("Applications/Ombrel/Tracker[3]/TrackerPort"), QStringLiteral("80")}}) &&
                e.append(QStringLiteral("Applications/Ombrel/Server/ServerPort"), QStringLiteral("81"));
     },
     {{"10.20.1.71</TrackerIP>\n            </Tracker>\n",
       "10.20.1.71</TrackerIP>\n            </Tracker>\n            <Tracker>\n"
       "                <TrackerIP>10.20.1.72</TrackerIP>\n                <TrackerPort>80</TrackerPort>\n"
       "            </Tracker>\n            <Server>\n                <ServerHost>127.0.0.1</ServerHost>\n"
       "                <ServerPort>81</ServerPort>\n            </Server>\n"}}},
    {"remove a list item",
     [](orvex::DocumentEditor& e) { return e.remove(QStringLiteral("Applications/Ombrel/Tracker[1]")); },
     {{"            <Tracker>\n                <TrackerIP>10.20.1.70</TrackerIP>\n            </Tracker>\n", ""}}},
};

// Each text to replace must be found, or the expected document could quietly equal the input;
// replacements apply in order to the text as it changes.
QString replacedAll(QString text, const std::vector<std::pair<const char*, const char*>>& replacements)
{
    for (const auto& r : replacements) {
        EXPECT_TRUE(text.contains(QLatin1String(r.first))) << r.first;
        text.replace(QLatin1String(r.first), QLatin1String(r.second));
    }
    return text;
}

TEST(DocumentEditor, EditsChangeOnlyTheirOwnCharactersInEveryFormat)
{
    for (const Variant& variant : kVariants) {
        for (const Edit& edit : kEdits) {
            SCOPED_TRACE(std::string(variant.name) + ": " + edit.name);
            // The input and the expected result go through the same format and encoding, so a
            // mismatch can come only from characters the edit changed beyond its own.
            const QByteArray input = variant.encode(variant.format(QString::fromUtf8(kDocument)));
            const QByteArray expected =
                variant.encode(variant.format(replacedAll(QString::fromUtf8(kDocument), edit.expected)));
            orvex::DocumentEditor editor;
            ASSERT_TRUE(editor.open(input)) << editor.errorString().toStdString();
            EXPECT_TRUE(edit.apply(editor)) << editor.errorString().toStdString();
            // Compared as byte strings, so line breaks, BOM and encoding must all match exactly.
            EXPECT_EQ(editor.bytes().toStdString(), expected.toStdString());
        }
    }
}

} // namespace

namespace {

using Error = orvex::DocumentEditor::Error;

// Edits that cannot be made as asked leave the text as it was and say why.
TEST(DocumentEditor, RefusedEditsLeaveTheTextAndSayWhy)
{
    const struct
    {
        const char* name;
        std::function<bool(orvex::DocumentEditor&)> apply;
        Error error;
        const char* message;
    } cases[] = {
        {"a list without an index",
         [](orvex::DocumentEditor& e) {
             // The message offers indexes 1 to 3: the two items plus one past the end, where a new
             // item would go.
             return e.set(QStringLiteral("Applications/Ombrel/Tracker/TrackerIP"), QStringLiteral("x"));
         },
         Error::ItemIndex,
         "Applications/Ombrel/Tracker is a list of 2 item(s); give an item index "
         "(Applications/Ombrel/Tracker[1] to Applications/Ombrel/Tracker[3])"},
        {"an item past the end",
         [](orvex::DocumentEditor& e) {
             // Index 4 is two past the end, further than a new item can go.
             return e.set(QStringLiteral("Applications/Ombrel/Tracker[4]/TrackerIP"), QStringLiteral("x"));
         },
         Error::Path, "has 2 item(s); there is no item 4"},
        {"a misspelt name",
         [](orvex::DocumentEditor& e) {
             // A name close to a field gets a suggestion; "Colour" below is far from every field
             // and gets none.
             return e.set(QStringLiteral("Applications/Ombrel/DbPrt"), QStringLiteral("1"));
         },
         Error::Path, "Ombrel has no element 'DbPrt'; did you mean 'DbPort'?"},
        {"an attribute named as an element",
         [](orvex::DocumentEditor& e) { return e.set(QStringLiteral("version"), QStringLiteral("4.3")); }, Error::Path,
         "MachineConfiguration has no element 'version'; did you mean '@version'?"},
        {"a name far from every field",
         [](orvex::DocumentEditor& e) { return e.set(QStringLiteral("Colour"), QStringLiteral("blue")); }, Error::Path,
         "has no element 'Colour'"},
        {"remove of a field that is no item",
         [](orvex::DocumentEditor& e) { return e.remove(QStringLiteral("Applications/Ombrel/DbHost")); }, Error::Path,
         "is not a list item"},
        {"a value the field's rule refuses",
         [](orvex::DocumentEditor& e) {
             // "many" fails DbPort's rule, so the edit is refused as a Value error, not a Path
             // error.
             return e.set(QStringLiteral("Applications/Ombrel/DbPort"), QStringLiteral("many"));
         },
         Error::Value, "not a valid value of DbPort"},
        {"a character XML cannot carry",
         [](orvex::DocumentEditor& e) { return e.set(QStringLiteral("HostName"), QStringLiteral("WS\x01secret")); },
         Error::Value, "HostName holds U+0001, which XML cannot carry"},
        {"an unpaired surrogate",
         [](orvex::DocumentEditor& e) { return e.set(QStringLiteral("HostName"), QString(QChar(0xD800))); },
         Error::Value, "U+D800"},
        // An empty string element reads as the field's default, not as empty.
        {"a value that would read back as another",
         [](orvex::DocumentEditor& e) { return e.set(QStringLiteral("Applications/Ombrel/DbHost"), QString()); },
         Error::Check, "would read differently than intended at: Applications/Ombrel/DbHost"},
    };
    // Plain kDocument, with line feeds, four-space indents and UTF-8, is the input for each case.
    const QByteArray input = QByteArray(kDocument);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orvex::DocumentEditor editor;
        ASSERT_TRUE(editor.open(input));
        EXPECT_FALSE(c.apply(editor));
        EXPECT_EQ(editor.error(), c.error);
        EXPECT_TRUE(editor.errorString().contains(QLatin1String(c.message))) << editor.errorString().toStdString();
        // The refused value must not appear in the message; the control-character case carries
        // "secret" to test this.
        EXPECT_FALSE(editor.errorString().contains(QLatin1String("secret")));
        // A refused edit leaves the bytes exactly as they were opened.
        EXPECT_EQ(editor.bytes(), input);
    }
}

// A document the editor cannot open is named by the file name it was given,
// with the line and column where reading stopped; a binary form is named as such.
TEST(DocumentEditor, DocumentsThatCannotBeOpenedSayWhyAndWhere)
{
    // A tree with one value, written in the binary and compact forms, shows that both are
    // recognized and refused rather than parsed as XML.
    orvex::MachineConfiguration tree;
    tree.SetHostName(QStringLiteral("WS01"));
    const struct
    {
        const char* name;
        QByteArray bytes;
        qint64 line;
        qint64 column;
        QString expected; // errorString() with the name "cfg.xml"
    } cases[] = {
        {"a tag that does not match",
         "<MachineConfiguration>\n  <HostName>x</HostName>\n  <Frame>\n</MachineConfiguration>\n", 4, 23,
         QStringLiteral("cfg.xml:4:23: XML error: Opening and ending tag mismatch.")},
        {"another root", "<Logging/>", 0, -1,
         QStringLiteral("cfg.xml: the root element is 'Logging', expected 'MachineConfiguration'")},
        {"the binary form", tree.GetBinaryRepresentation(), 0, -1,
         QStringLiteral("cfg.xml: a binary document; convert it to XML to edit it")},
        {"the compact form", orvex::writeDocument(tree, orvex::DocumentForm::Compact), 0, -1,
         QStringLiteral("cfg.xml: a binary document; convert it to XML to edit it")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orvex::DocumentEditor editor;
        // Given a name, the message starts with it and, for an XML error, with the line and column
        // where reading stopped, as in cfg.xml:4:23.
        EXPECT_FALSE(editor.open(c.bytes, QStringLiteral("cfg.xml")));
        EXPECT_EQ(editor.error(), Error::Document);
        EXPECT_EQ(editor.errorString(), c.expected);
        EXPECT_EQ(editor.errorLine(), c.line);
        EXPECT_EQ(editor.errorColumn(), c.column);
        // Without a name, the reason alone; the place stays in the members.
        EXPECT_FALSE(editor.open(c.bytes));
        // Without a name, the message is what follows the first ": ". For the tag mismatch, the
        // first ": " follows "cfg.xml:4:23", which leaves "XML error: Opening and ending tag
        // mismatch.".
        EXPECT_EQ(editor.errorString(), c.expected.mid(c.expected.indexOf(QLatin1String(": ")) + 2));
        EXPECT_EQ(editor.errorLine(), c.line);
    }
}

// A host that shows the tree edits through the elements it holds; the text
// changes as an edit by path would change it.
TEST(DocumentEditor, EditsByElementAreEditsByItsPath)
{
    // Two editors on the same bytes: one edits by path, the other through elements taken from its
    // own document(); after each step their bytes must match.
    const QByteArray document = utf8(QString::fromUtf8(kDocument));
    orvex::DocumentEditor byPath;
    ASSERT_TRUE(byPath.open(document));
    orvex::DocumentEditor byElement;
    ASSERT_TRUE(byElement.open(document));

    ASSERT_TRUE(byPath.set(QStringLiteral("Applications/Ombrel/Tracker[2]/TrackerIP"), QStringLiteral("10.20.1.9")));
    // at(1) is the second Tracker, the 1-based Tracker[2] of the path.
    const auto& tracker = byElement.document().GetApplications().GetOmbrel().GetTracker().at(1);
    ASSERT_TRUE(byElement.set(tracker, QStringLiteral("TrackerIP"), QStringLiteral("10.20.1.9")))
        << byElement.errorString().toStdString();
    EXPECT_EQ(byElement.bytes(), byPath.bytes());

    ASSERT_TRUE(byPath.remove(QStringLiteral("Applications/Ombrel/Tracker[1]")));
    // Fetched again after the first removal; at(0) is now the first remaining item, which the path
    // edit calls Tracker[1].
    ASSERT_TRUE(byElement.remove(byElement.document().GetApplications().GetOmbrel().GetTracker().at(0)));
    EXPECT_EQ(byElement.bytes(), byPath.bytes());

    ASSERT_TRUE(byPath.unset(QStringLiteral("Applications/Ombrel/Tracker")));
    ASSERT_TRUE(byElement.unset(byElement.document().GetApplications().GetOmbrel(), QStringLiteral("Tracker")));
    EXPECT_EQ(byElement.bytes(), byPath.bytes());

    // An element of another tree is not in the editor's document, so the editor finds no path to
    // it and reports Path.
    const orvex::MachineConfiguration elsewhere;
    EXPECT_FALSE(byElement.set(elsewhere, QStringLiteral("HostName"), QStringLiteral("X")));
    EXPECT_EQ(byElement.error(), Error::Path);
    // Applications is no list item, so remove fails; the check after it shows that neither failure
    // changed the bytes.
    EXPECT_FALSE(byElement.remove(byElement.document().GetApplications()));
    EXPECT_EQ(byElement.bytes(), byPath.bytes());
}

TEST(DocumentEditor, AppendUnsetAndEncodingOfNewCharacters)
{
    // Latin-1 bytes with a declaration to match.
    const QByteArray latin1 =
        QString::fromUtf8(kDocument).replace(QLatin1String("UTF-8"), QLatin1String("ISO-8859-1")).toLatin1();
    orvex::DocumentEditor editor;
    ASSERT_TRUE(editor.open(latin1));
    // A character Latin-1 lacks becomes a reference; one it has stays a byte.
    ASSERT_TRUE(editor.set(QStringLiteral("HostName"), QStringLiteral("\u03a9-\u00f6")));
    // Ω, U+03A9 or 937, has no Latin-1 byte and becomes &#937;, while ö stays the single byte f6.
    EXPECT_TRUE(editor.bytes().contains("<HostName>&#937;-\xf6</HostName>"));
    // The tree reads the reference back as the same character.
    EXPECT_EQ(editor.document().GetHostName(), QStringLiteral("\u03a9-\u00f6"));

    // Append: the list without an index gets a new item after its last,
    // which the appends after it in the same edit fill.
    using Kind = orvex::DocumentEditor::Change::Kind;
    // TrackerPort is given before TrackerIP, yet the expected text puts TrackerIP first: the new
    // item's fields are written in field order, not in the order of the changes.
    ASSERT_TRUE(editor.apply(
        {{Kind::Append, QStringLiteral("Applications/Ombrel/Tracker/TrackerPort"), QStringLiteral("80")},
         {Kind::Append, QStringLiteral("Applications/Ombrel/Tracker/TrackerIP"), QStringLiteral("10.20.1.9")}}))
        << editor.errorString().toStdString();
    EXPECT_TRUE(editor.bytes().contains("            </Tracker>\n            <Tracker>\n"
                                        "                <TrackerIP>10.20.1.9</TrackerIP>\n"
                                        "                <TrackerPort>80</TrackerPort>\n            </Tracker>\n"
                                        "        </Ombrel>"));

    // Unset: an attribute goes with its blank; a field given twice goes twice,
    // since the reader keeps the last one.
    orvex::DocumentEditor twice;
    twice.setRefusesNewFindings(false); // HostName is required: unset only as a forced edit
    // The second HostName sits on a line of its own before SorvelVersion.
    ASSERT_TRUE(
        twice.open(QByteArray(kDocument).replace("<SorvelVersion>", "<HostName>old</HostName>\n    <SorvelVersion>")));
    ASSERT_TRUE(twice.unset(QStringLiteral("HostName")));
    ASSERT_TRUE(twice.unset(QStringLiteral("@version")));
    // The removals take the inserted HostName line with its indent and line feed, so the result is
    // kDocument without its first HostName line and without ' version="4.2"'.
    EXPECT_EQ(
        twice.bytes(),
        QByteArray(kDocument).replace("    <HostName>NORTH-WS01</HostName>\n", "").replace(" version=\"4.2\">", ">"));
    EXPECT_TRUE(twice.unset(QStringLiteral("Frame/Administration/MapViewPort"))) << "nothing to unset is no error";
}

} // namespace

namespace {

// A carriage return in a value is written as the writer writes it, a
// reference, whether the old value stood in CDATA or not: a reader gives a
// CR in CDATA back as a line feed.
TEST(DocumentEditor, CarriageReturnsInValuesAreReferencesInAndOutOfCData)
{
    const struct
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"Applications/Ombrel/StorageIP", "<StorageIP>a&#13;b</StorageIP>"},
        {"Applications/Ombrel/DbHost", "<DbHost>a&#13;b</DbHost>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        orvex::DocumentEditor editor;
        ASSERT_TRUE(editor.open(QByteArray(kDocument)));
        // The same value is set both where the old value stood in CDATA (StorageIP) and where it
        // did not (DbHost).
        ASSERT_TRUE(editor.set(QLatin1String(c.path), QStringLiteral("a\rb"))) << editor.errorString().toStdString();
        // &#13; is the reference for character 13, the carriage return.
        EXPECT_TRUE(editor.bytes().contains(c.expected)) << editor.bytes().toStdString();
    }
}

} // namespace

namespace {

using Kind = orvex::DocumentEditor::Change::Kind;

// An edit that would give the document a finding it did not have is refused
// with that finding named, and the text stays byte for byte; several changes
// are one edit, all or none.
TEST(DocumentEditor, EditsThatAddAFindingAreRefusedWholeUnlessAllowed)
{
    const struct
    {
        const char* name;
        QVector<orvex::DocumentEditor::Change> changes;
        const char* finding;
    } cases[] = {
        {"unset of a required value",
         {{Kind::Unset, QStringLiteral("Applications/Ombrel/DbHost"), QString()}},
         "Applications/Ombrel/DbHost is required; set a value instead"},
        {"a new item lacking a required value without default",
         {{Kind::Set, QStringLiteral("Applications/Ombrel/Tracker[3]/TrackerPort"), QStringLiteral("80")}},
         "Applications/Ombrel/Tracker[3]/TrackerIP is required and has no default"},
        {"an inserted parent lacking one",
         {{Kind::Set, QStringLiteral("Frame/ToReport/UseNewInterface"), QStringLiteral("false")}},
         "Frame/ToReport/Folder is required and has no default"},
        {"a later change refused undoes the earlier",
         {{Kind::Set, QStringLiteral("HostName"), QStringLiteral("NORTH-WS09")},
          {Kind::Set, QStringLiteral("Applications/Ombrel/DbPort"), QStringLiteral("many")}},
         "not a valid value of DbPort"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orvex::DocumentEditor editor;
        ASSERT_TRUE(editor.open(QByteArray(kDocument)));
        // Every case fails as a whole, even where its first change alone would be accepted.
        EXPECT_FALSE(editor.apply(c.changes));
        EXPECT_TRUE(editor.errorString().contains(QLatin1String(c.finding))) << editor.errorString().toStdString();
        // The bytes match the opened document, so the HostName change made before the refused
        // DbPort change is undone too.
        EXPECT_EQ(editor.bytes(), QByteArray(kDocument));
        // The parsed tree is rolled back as well as the text.
        EXPECT_EQ(editor.document().GetHostName(), QStringLiteral("NORTH-WS01"));
    }

    // Given in the same edit, the value makes the item complete; allowed, the
    // edit that adds a finding is made.
    orvex::DocumentEditor editor;
    ASSERT_TRUE(editor.open(QByteArray(kDocument)));
    // Folder given in the same edit completes ToReport, and ReportEditScreenShotDir is added with
    // its default, so the new parent brings no finding.
    EXPECT_TRUE(editor.apply({{Kind::Set, QStringLiteral("Frame/ToReport/Folder"), QStringLiteral("R")},
                              {Kind::Set, QStringLiteral("Frame/ToReport/UseNewInterface"), QStringLiteral("false")}}))
        << editor.errorString().toStdString();
    EXPECT_TRUE(editor.bytes().contains("<Frame>\n        <ToReport>\n            <Folder>R</Folder>\n"
                                        "            <ReportEditScreenShotDir>Report\\Temp</ReportEditScreenShotDir>\n"
                                        "            <UseNewInterface>false</UseNewInterface>\n        </ToReport>\n"
                                        "    </Frame>"))
        << editor.bytes().toStdString();
    // With refusal off, an edit that adds a finding is made, here the unset of the required
    // DbHost.
    editor.setRefusesNewFindings(false);
    EXPECT_TRUE(editor.unset(QStringLiteral("Applications/Ombrel/DbHost")));
    EXPECT_FALSE(editor.bytes().contains("<DbHost>"));
}

} // namespace
