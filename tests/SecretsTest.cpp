/*
 * Puts a known sentinel text into every secret field of an example document and then provokes
 * reports by reading broken XML, writing bad values through setters, running Check and feeding in
 * cut binary records. The Secrets fixture's TearDown scans every log entry for the sentinel and
 * also requires that at least one entry was recorded. The SecretDifferences tests cover three
 * reflection helpers: forEachDifference hides secret values unless Shown is asked for, maskedCopy
 * replaces secrets in a copy and leaves the source unchanged, and maskedDocumentText rewrites
 * secret values in raw text while keeping every line in place.
 */
#include <OrvexDataBinder.h>

#include "FilledTree.h"
#include "RecordingLogger.h"
#include "ScratchFiles.h"
#include <orvex/Walk.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Secret fields (credentials) hold a sentinel text while every kind of report
// is provoked: no log line may ever carry it.

namespace {

using orvex::ClassInfo;
using orvex::Element;
using orvex::FieldKind;

using probe::Access;

const QString kSentinel = QStringLiteral("Sentinel-7f3a-Secret");

QByteArray exampleWithSentinel()
{
    // Loads the example file and replaces each placeholder secret with the sentinel; the count of
    // 7 ties the later checks (seven secret fields, seven differences, seven masks) to this file.
    QFile file(QStringLiteral(ORVEX_EXAMPLE_DIR "/CfgSorvel.xml"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    EXPECT_EQ(xml.count("change-me"), 7); // the example's secrets
    return xml.replace("change-me", kSentinel.toUtf8());
}

// Every secret field of the tree, with the element that holds it.
std::vector<std::pair<Element*, int>> secretFields(Element& root)
{
    std::vector<std::pair<Element*, int>> found;
    // Walks only the elements present in the tree and collects an (element, field index) pair for
    // each field the schema marks secret; the const_cast lets callers write into those fields.
    orvex::forEachElement(root, orvex::WalkChildren::Present, [&](const Element& element) {
        const ClassInfo& info = element.classInfo();
        for (int i = 0; i < info.fieldCount; ++i) {
            if (info.fields[i].secret)
                found.emplace_back(const_cast<Element*>(&element), i);
        }
    });
    return found;
}

class Secrets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        xml = exampleWithSentinel();
    }

    void TearDown() override
    {
        // Runs after every test: no entry may contain the sentinel, and the list may not be empty,
        // so a test that provoked no report cannot pass unnoticed.
        for (const auto& entry : logger->entries)
            EXPECT_FALSE(entry.text.contains(kSentinel)) << entry.text.toStdString();
        EXPECT_FALSE(logger->entries.empty()); // the cases did provoke reports
    }

    QString file(const QString& name, const QByteArray& data) { return writeScratchFile(dir, name, data); }

    QTemporaryDir dir;
    QByteArray xml;
    std::shared_ptr<RecordingLogger> logger = makeRecordingLogger();
};

} // namespace

TEST_F(Secrets, NoReportOfReadingOrCheckingABrokenDocumentCarriesASecret)
{
    // Broken in several ways: a value out of range, an unknown enumeration
    // key, an empty boolean without default, a missing required field.
    QByteArray broken = xml;
    broken.replace("<RecordFunctionKey>7</RecordFunctionKey>", "<RecordFunctionKey>99</RecordFunctionKey>");
    broken.replace("<AutoStart_Ombrel>true</AutoStart_Ombrel>", "<AutoStart_ActiveJobList/>");
    // Each replace breaks the document in one way; the last renames both the opening and the
    // closing DbUserName tag, so the field goes missing while the markup stays well formed.
    broken.replace("<DbUserName>", "<DbUserName2>").replace("</DbUserName>", "</DbUserName2>");
    const QString path = file(QStringLiteral("broken.xml"), broken);

    for (bool validate : {false, true}) {
        SCOPED_TRACE(validate ? "validation on" : "validation off");
        // Each pass reads with validation off or on and must still get a root; Check(true) runs
        // here without a catch, and Check() with validation on must throw.
        auto root = OrvexDB(path).readXMLFile(logger, validate);
        ASSERT_TRUE(root);
        root->Check(true);
        root->SetValidate(true);
        EXPECT_THROW(root->Check(), VANTEL::VTException);
    }

    // Cut short inside a secret, and not well formed right after one.
    const int secret = xml.indexOf(kSentinel.toUtf8());
    // Four variants around the first sentinel: a cut 5 characters into it, a cut 3 past its end, a
    // stray '<' right after it and an undefined entity right after it; each read must still return
    // a root.
    for (const QByteArray& cut : {xml.left(secret + 5), xml.left(secret + kSentinel.size() + 3),
                                  QByteArray(xml).insert(secret + kSentinel.size(), "<"),
                                  QByteArray(xml).insert(secret + kSentinel.size(), "&bad;")}) {
        const QString cutPath = file(QStringLiteral("cut.xml"), cut);
        for (bool validate : {false, true})
            ASSERT_TRUE(OrvexDB(cutPath).readXMLFile(logger, validate));
    }
}

TEST_F(Secrets, NoSetterOrCheckReportCarriesASecret)
{
    auto root = OrvexDB(file(QStringLiteral("doc.xml"), xml)).readXMLFile(logger, false);
    ASSERT_TRUE(root);
    auto secrets = secretFields(*root);
    // The walk reaches all seven secrets of the example.
    ASSERT_EQ(secrets.size(), 7u);
    for (bool validate : {false, true}) {
        root->SetValidate(validate);
        for (auto [element, index] : secretFields(*root)) {
            const ClassInfo& info = element->classInfo();
            // Runs one change and swallows the binder's exception, so the loop goes on whether or
            // not validation rejects the value.
            const auto attempt = [&](auto&& change) {
                try {
                    change();
                } catch (const VANTEL::VTException&) {
                }
            };
            // The secret itself refused, then kept; every other field of the
            // same element given a bad value.
            attempt([&] { Access::writeString(*element, index, QString()); });
            attempt([&] { Access::writeString(*element, index, kSentinel); });
            for (int i = 0; i < info.fieldCount; ++i) {
                switch (info.fields[i].kind) {
                case FieldKind::String:
                    if (i != index)
                        attempt([&] { Access::writeString(*element, i, QString()); });
                    break;
                case FieldKind::Int:
                    // One past the field's upper bound, out of range for the int field.
                    attempt([&] { Access::writeInt(*element, i, int(info.fields[i].high + 1)); });
                    break;
                case FieldKind::Enum:
                    attempt([&] { Access::writeEnum(*element, i, qint8(-1)); });
                    break;
                default:
                    break;
                }
            }
        }
        // And elsewhere in the tree.
        try {
            // A bad value for a non-secret field elsewhere in the tree, with validation both off
            // and on.
            root->GetApplications().GetBasic().GetLogging().SetLoggingServer(QString());
        } catch (const VANTEL::VTException&) {
        }
        root->Check(true);
        try {
            root->Check();
        } catch (const VANTEL::VTException&) {
        }
        try {
            // Writing XML is included too, in case writing also reports.
            root->GetXmlString();
        } catch (const VANTEL::VTException&) {
        }
    }
    // After all the attempts, every secret field still has its flag set.
    for (auto [element, index] : secretFields(*root))
        EXPECT_TRUE(Access::flag(*element, index));
}

TEST_F(Secrets, NoReportOfABrokenBinaryRecordCarriesASecret)
{
    auto root = OrvexDB(file(QStringLiteral("doc.xml"), xml)).readXMLFile(logger, false);
    ASSERT_TRUE(root);
    const QByteArray record = root->GetBinaryRepresentation();
    const QByteArray secret = kSentinel.toUtf8();
    // The sentinel must appear in the binary record at a positive offset, so the cuts below land
    // inside real secret bytes.
    ASSERT_GT(record.indexOf(secret), 0);

    std::vector<QByteArray> cases;
    // Cut inside and right after every secret.
    for (int at = record.indexOf(secret); at >= 0; at = record.indexOf(secret, at + 1)) {
        cases.push_back(record.left(at + 4));
        cases.push_back(record.left(at + secret.size()));
        // A secret's bytes made invalid UTF-8.
        QByteArray invalid = record;
        invalid[at + 3] = char(0xff);
        cases.push_back(invalid);
    }
    cases.push_back(record.left(6));
    for (bool validate : {false, true}) {
        for (QByteArray data : cases) {
            orvex::MachineConfiguration target;
            target.SetLogger(logger);
            target.SetValidate(validate);
            try {
                // Exceptions from the load are swallowed, and Check(true) then runs on whatever
                // was loaded.
                target.SetBinaryRepresentation(data);
            } catch (const VANTEL::VTException&) {
            }
            target.Check(true);
        }
        orvex::MachineConfiguration fromFile;
        fromFile.SetLogger(logger);
        fromFile.SetValidate(validate);
        try {
            // The first half of the record, loaded from a file, so the file-loading path gets to
            // report as well.
            fromFile.LoadBinary(file(QStringLiteral("cut.bin"), record.left(record.size() / 2)));
        } catch (const VANTEL::VTException&) {
        }
    }
}

// A host that prints differences shows no credential unless it asks for them;
// the comparison itself still sees every changed secret.
TEST(SecretDifferences, AreMaskedUnlessAsked)
{
    orvex::MachineConfiguration a;
    orvex::MachineConfiguration b;
    const QByteArray xml = exampleWithSentinel();
    ASSERT_FALSE(orvex::readDocument(a, xml, orvex::DocumentForm::Xml).failed());
    ASSERT_FALSE(
        orvex::readDocument(b, QByteArray(xml).replace("Sentinel", "Other"), orvex::DocumentForm::Xml).failed());
    b.GetApplications().GetBasic().GetLogging().SetLoggingPort(4711); // and one plain value
    for (auto secrets : {orvex::reflect::Secrets::Masked, orvex::reflect::Secrets::Shown}) {
        const bool shown = secrets == orvex::reflect::Secrets::Shown;
        int secretCount = 0;
        QStringList plain;
        // Returning true continues the walk. Each secret difference shows the sentinel only when
        // Shown is asked for and otherwise reads *** on both sides; the other differences are
        // collected as path plus b's value.
        orvex::reflect::forEachDifference(
            a, b,
            [&](const orvex::reflect::Difference& d) {
                if (d.field && d.field->secret) {
                    ++secretCount;
                    EXPECT_EQ(d.a.contains(kSentinel), shown) << d.path.toStdString();
                    EXPECT_EQ(d.a == QLatin1String("***") && d.b == QLatin1String("***"), !shown);
                } else {
                    plain << d.path + QLatin1Char(' ') + d.b;
                }
                return true;
            },
            secrets);
        EXPECT_EQ(secretCount, 7);
        // Only the port differs outside the secrets, so each mode finds exactly one plain line.
        EXPECT_EQ(plain, QStringList{QStringLiteral("Applications/Basic/Logging/LoggingPort 4711")});
    }
}

TEST(SecretDifferences, AMaskedCopyShowsNoSecretAndLeavesTheTreeAsItWas)
{
    orvex::MachineConfiguration root;
    ASSERT_FALSE(orvex::readDocument(root, exampleWithSentinel(), orvex::DocumentForm::Xml).failed());
    const QByteArray before = orvex::writeDocument(root, orvex::DocumentForm::Xml);
    ASSERT_TRUE(before.contains(kSentinel.toUtf8()));

    // The copy has the same class as the source, with each secret value replaced by ***.
    const std::unique_ptr<Element> masked = orvex::reflect::maskedCopy(root);
    ASSERT_EQ(&masked->classInfo(), &root.classInfo());
    const QByteArray shown = orvex::writeDocument(*masked, orvex::DocumentForm::Xml);
    EXPECT_FALSE(shown.contains(kSentinel.toUtf8()));
    EXPECT_EQ(shown.count("***"), 7);
    // Only the secrets differ, and the document is untouched.
    int differences = 0;
    // Comparing the source with the masked copy finds only secret fields, seven of them, and the
    // source then writes the same bytes as before.
    orvex::reflect::forEachDifference(root, *masked, [&](const orvex::reflect::Difference& d) {
        EXPECT_TRUE(d.field && orvex::fieldIsSecret(*d.field)) << d.path.toStdString();
        ++differences;
        return true;
    });
    EXPECT_EQ(differences, 7);
    EXPECT_EQ(orvex::writeDocument(root, orvex::DocumentForm::Xml), before);
}

TEST(SecretDifferences, AMaskedDocumentTextChangesOnlyTheSecretValues)
{
    const QString xml = QString::fromUtf8(exampleWithSentinel());
    // Masking the raw text must match a plain replacement of the sentinel with ***, so nothing
    // else in the text moves.
    EXPECT_EQ(orvex::maskedDocumentText(xml), QString(xml).replace(kSentinel, QStringLiteral("***")));
    // A value over several lines keeps its line ends: every line stays where it was.
    const QString lines = QString(xml).replace(kSentinel, QStringLiteral("one\r\ntwo\nthree"));
    // A secret spanning several lines becomes *** followed by its own line ends, here \r\n and \n,
    // so every later line stays in place.
    EXPECT_EQ(orvex::maskedDocumentText(lines), QString(xml).replace(kSentinel, QStringLiteral("***\r\n\n")));
    // A document of no class the schema knows holds no secret of it; markup
    // that cannot be followed gives no text at all.
    const QString other = QStringLiteral("<Other><DbPassword>x</DbPassword></Other>");
    EXPECT_EQ(orvex::maskedDocumentText(other), other);
    // An unterminated tag gives a null QString, not merely an empty one.
    EXPECT_TRUE(orvex::maskedDocumentText(QStringLiteral("<MachineConfiguration><a")).isNull());
}
