// Enumerations: keys in value order, conversions between values and key texts,
// display texts translated in the context "QObject", and the classes' own
// translation functions in the context "orvex::<Class>".

#include <OrvexDataBinder.h>

#include "ElementProbe.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

using probe::ClassInfo;
using probe::FieldKind;
using Common = orvex::JobManagementCommon;

namespace {

// Translates every text of one context to "[source|disambiguation|n]".
class ContextTranslator : public QTranslator
{
public:
    // Only the pointer is kept, so the context text must outlive the translator; every caller here
    // passes a string literal.
    explicit ContextTranslator(const char* context) : m_context(context) {}

    // Answers only for its own context and returns a null QString for any other, so Qt falls back
    // to the source text. For example, tr("Text") with no disambiguation and n = -1 gives
    // "[Text|-|-1]".
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        if (qstrcmp(context, m_context) != 0)
            return QString();
        // The two-string arg fills %1 and %2 in one call, and the second arg then fills the
        // remaining %3 with n. A missing disambiguation is shown as "-".
        return QStringLiteral("[%1|%2|%3]")
            .arg(QLatin1String(sourceText), disambiguation ? QLatin1String(disambiguation) : QLatin1String("-"))
            .arg(n);
    }
    // Reports the translator as non-empty because it answers through translate without loading any
    // catalogue.
    bool isEmpty() const override { return false; }

private:
    const char* m_context;
};

// Installs a translator for one context while it lives; translators need an
// application object.
class InstalledTranslator
{
public:
    // Builds a QCoreApplication only when none exists yet and owns it through m_app. An
    // application that already exists is used and left alone.
    explicit InstalledTranslator(const char* context) : m_translator(context)
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
        // Uses EXPECT rather than ASSERT because gtest's fatal assertions can only be used in
        // functions returning void, which a constructor is not.
        EXPECT_TRUE(QCoreApplication::installTranslator(&m_translator));
    }
    // Removing the translator here limits it to the object's scope; the tests use nested blocks to
    // switch from one context to another.
    ~InstalledTranslator() { QCoreApplication::removeTranslator(&m_translator); }

private:
    // QCoreApplication keeps references to argc and argv for its whole life. Declaring them before
    // m_app means they are built before it and destroyed after it.
    int m_argc = 1;
    // A writable buffer is needed because argv entries are char*, not const char*.
    char m_name[12] = "orvex_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
    // Declared after m_app, so it is destroyed before the application; by then the destructor has
    // already removed it.
    ContextTranslator m_translator;
};

// Builds the text ContextTranslator gives for a key translated with no disambiguation and n = -1;
// for example, "Both" becomes "[Both|-|-1]".
QStringList translated(const QStringList& keys)
{
    QStringList out;
    for (const QString& key : keys)
        out << QStringLiteral("[%1|-|-1]").arg(key);
    return out;
}

} // namespace

TEST(Enumeration, KeysAreInValueOrderAndConvertBothWaysExactly)
{
    const Common common;
    EXPECT_EQ(Common::GetTiraxFirmwares(), QStringList({QStringLiteral("5.3x"), QStringLiteral("5.4x")}));
    EXPECT_EQ(Common::GetBinaryAutoRecordingTypes(),
              QStringList({QStringLiteral("Text"), QStringLiteral("Binary"), QStringLiteral("Both")}));

    EXPECT_EQ(common.NameToTiraxFirmware(QStringLiteral("5.4x")), Common::TiraxFirmware_5_4x);
    EXPECT_EQ(common.NameToBinaryAutoRecordingType(QStringLiteral("Binary")), Common::BinaryAutoRecordingType_Binary);
    EXPECT_EQ(common.TiraxFirmwareToName(Common::TiraxFirmware_5_3x), QStringLiteral("5.3x"));
    EXPECT_EQ(common.BinaryAutoRecordingTypeToName(Common::BinaryAutoRecordingType_Both), QStringLiteral("Both"));
    // Name lookup is exact. A different case, surrounding blanks, an empty or null text, or
    // another enumeration's key all give 255.
    for (const QString& text : {QStringLiteral("binary"), QStringLiteral(" Binary"), QStringLiteral("Binary "),
                                QStringLiteral(""), QString(), QStringLiteral("5.3x")})
        EXPECT_EQ(quint8(common.NameToBinaryAutoRecordingType(text)), 255) << text.toStdString();
    // Out-of-range values, including negative ones made through qint8, give a null name rather
    // than an empty one.
    for (qint8 value : {qint8(3), qint8(-1), qint8(127), qint8(-128)})
        EXPECT_TRUE(common.BinaryAutoRecordingTypeToName(Common::BinaryAutoRecordingType(value)).isNull())
            << int(value);
    EXPECT_TRUE(common.TiraxFirmwareToName(common.GetInvalidTiraxFirmware()).isNull());
    EXPECT_EQ(quint8(common.GetInvalidTiraxFirmware()), 255);
    EXPECT_EQ(quint8(common.GetInvalidBinaryAutoRecordingType()), 255);
    EXPECT_TRUE(common.IsValidBinaryAutoRecordingType(Common::BinaryAutoRecordingType_Both));
    EXPECT_FALSE(common.IsValidBinaryAutoRecordingType(Common::BinaryAutoRecordingType(3)));
    EXPECT_FALSE(common.IsValidTiraxFirmware(common.GetInvalidTiraxFirmware()));
    EXPECT_FALSE(common.IsInitialized());

    // The same rules hold for every enumeration of the schema.
    for (const ClassInfo* info : orvex::allClasses()) {
        for (int i = 0; i < info->fieldCount; ++i) {
            if (info->fields[i].kind != FieldKind::Enum)
                continue;
            const orvex::detail::EnumInfo& e = *info->fields[i].enumeration;
            SCOPED_TRACE(e.name.toStdString());
            // Each value from 0 to keys.size() - 1 round-trips through nameOf and valueOf, which
            // shows that the keys are stored in value order.
            for (int value = 0; value < e.keys.size(); ++value) {
                EXPECT_EQ(e.valueOf(e.nameOf(value)), value);
                EXPECT_TRUE(e.isValid(value));
            }
            EXPECT_TRUE(e.nameOf(int(e.keys.size())).isNull());
            EXPECT_TRUE(e.nameOf(255).isNull());
            EXPECT_FALSE(e.isValid(int(e.keys.size())));
            // qint8(255) becomes -1, so this checks that a negative value is also invalid.
            EXPECT_FALSE(e.isValid(qint8(255)));
            // Lower-casing the first key and appending '!' gives a text that matches no key, so
            // valueOf reports 255.
            EXPECT_EQ(e.valueOf(e.keys.first().toLower() + QLatin1Char('!')), 255);
        }
    }
}

TEST(Enumeration, AsStringFollowsTheStoredValue)
{
    Common common;
    // By default the firmware has no valid value, so its string is null, while the recording type
    // starts at its first key, "Text".
    EXPECT_TRUE(common.GetTiraxFirmwareAsString().isNull());
    EXPECT_EQ(common.GetBinaryAutoRecordingTypeAsString(), QStringLiteral("Text"));
    common.SetTiraxFirmware(Common::TiraxFirmware_5_4x);
    common.SetBinaryAutoRecordingType(Common::BinaryAutoRecordingType_Both);
    EXPECT_EQ(common.GetTiraxFirmwareAsString(), QStringLiteral("5.4x"));
    EXPECT_EQ(common.GetBinaryAutoRecordingTypeAsString(), QStringLiteral("Both"));
    common.SetBinaryAutoRecordingType(Common::BinaryAutoRecordingType(3)); // kept with validation off
    // The AsString getter reports null for the out-of-range 3, just as nameOf does.
    EXPECT_TRUE(common.GetBinaryAutoRecordingTypeAsString().isNull());
}

TEST(Enumeration, DisplayTextsAreTheKeysTranslatedInTheQObjectContextOnly)
{
    // With no translator installed, the GUI texts equal the keys.
    EXPECT_EQ(Common::GetGUIBinaryAutoRecordingTypes(), Common::GetBinaryAutoRecordingTypes());
    {
        // A translator for the class's own context leaves the GUI texts unchanged, which shows
        // they are looked up only in "QObject".
        InstalledTranslator classContext("orvex::JobManagementCommon");
        EXPECT_EQ(Common::GetGUIBinaryAutoRecordingTypes(), Common::GetBinaryAutoRecordingTypes());
    }
    InstalledTranslator qobjectContext("QObject");
    // Each key is translated with no disambiguation and n = -1, which is the form translated()
    // builds.
    EXPECT_EQ(Common::GetGUIBinaryAutoRecordingTypes(), translated(Common::GetBinaryAutoRecordingTypes()));
    EXPECT_EQ(Common::GetGUITiraxFirmwares(), translated(Common::GetTiraxFirmwares()));
    // The keys themselves are never translated.
    EXPECT_EQ(Common::GetTiraxFirmwares(), QStringList({QStringLiteral("5.3x"), QStringLiteral("5.4x")}));
    // The stored value's string stays the untranslated key even while a translator is active.
    EXPECT_EQ(Common().GetBinaryAutoRecordingTypeAsString(), QStringLiteral("Text"));
}

TEST(Enumeration, ClassTranslationFunctionsUseTheClassContext)
{
    {
        // Conversely, the class's tr and trUtf8 ignore a translator for the "QObject" context.
        InstalledTranslator qobjectContext("QObject");
        EXPECT_EQ(Common::tr("Text"), QStringLiteral("Text"));
        EXPECT_EQ(Common::trUtf8("Text"), QStringLiteral("Text"));
    }
    InstalledTranslator classContext("orvex::JobManagementCommon");
    // tr passes the disambiguation and n through to the translator; when they are not given, it
    // passes no disambiguation and n = -1.
    EXPECT_EQ(Common::tr("Text"), QStringLiteral("[Text|-|-1]"));
    EXPECT_EQ(Common::tr("Text", "menu", 2), QStringLiteral("[Text|menu|2]"));
    EXPECT_EQ(Common::trUtf8("Both", "menu", 3), QStringLiteral("[Both|menu|3]"));
}
