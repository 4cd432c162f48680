// Text that XML 1.0 cannot carry is found by the field's path, never shown.

#include <orvex/Documents.h>
#include <orvex/MachineConfiguration.h>
#include <orvex/XmlCharacters.h>

#include "RecordingLogger.h"

#include <VANTEL/Exceptions.h>

#include <gtest/gtest.h>

namespace {

TEST(XmlCharacters, FindsEveryUncarriableStringByPath)
{
    orvex::MachineConfiguration root;
    // The U+0001 control character is not allowed in XML 1.0, and the text after it must never
    // appear in a finding.
    root.SetHostName(QStringLiteral("WS\x01secret"));
    root.SetSorvelVersion(QStringLiteral("4.2 \U0001F600 \t\r\n")); // a pair and blanks XML carries
    auto& basic = root.GetApplications().GetBasic();
    basic.GetCfgServerCommon().AppendRunCommand(QStringLiteral("start"));
    // A lone low surrogate is not a character XML can carry, unlike the surrogate pair above.
    basic.GetCfgServerCommon().AppendRunCommand(QStringLiteral("stop") + QChar(0xDC00));
    orvex::Tracker tracker;
    // U+FFFE is excluded from XML's character range.
    tracker.SetTrackerIP(QString(QChar(0xFFFE)));
    // The clean tracker goes first so the bad one sits at index 2; like RunCommand[2] after
    // "start", indexes count from 1.
    root.GetApplications().GetOmbrel().AppendTracker(orvex::Tracker());
    root.GetApplications().GetOmbrel().AppendTracker(tracker);

    QStringList described;
    for (const orvex::UncarriableText& found : orvex::findUncarriableText(root))
        described << orvex::describe(found);
    // Findings come in tree order, and describe gives only the path and the code point, never the
    // field's value.
    EXPECT_EQ(described, (QStringList{
                             QStringLiteral("HostName holds U+0001, which XML cannot carry"),
                             QStringLiteral("Applications/Basic/CfgServerCommon/RunCommand[2] holds U+DC00, which XML "
                                            "cannot carry"),
                             QStringLiteral("Applications/Ombrel/Tracker[2]/TrackerIP holds U+FFFE, which XML cannot "
                                            "carry"),
                         }));
}

// A whole document is not written with text no reader would take back: the
// writer names the field, never its value, and writes nothing.
TEST(XmlCharacters, TheDocumentWriterNamesTheFieldAndWritesNothing)
{
    orvex::MachineConfiguration root;
    auto logger = std::make_shared<RecordingLogger>();
    root.SetLogger(logger);
    root.SetHostName(QStringLiteral("WS\x01secret"));
    // Writing yields empty text rather than a document a reader would reject, and the same
    // description is logged at ERROR.
    EXPECT_TRUE(orvex::writeDocument(root, orvex::DocumentForm::Xml).isEmpty());
    EXPECT_EQ(logger->texts(VANTEL::ERROR),
              QStringList{QStringLiteral("HostName holds U+0001, which XML cannot carry")});
    // With validation off, GetXmlString also returns empty text without throwing.
    EXPECT_TRUE(root.GetXmlString().isEmpty());

    root.SetValidate(true);
    // With validation on, the same content throws InvalidXmlException instead.
    EXPECT_THROW(root.GetXmlString(), VANTEL::InvalidXmlException);
    root.SetValidate(false);
    root.SetHostName(QStringLiteral("WS01"));
    // Once the value is carriable, the document is written with the field in it.
    EXPECT_TRUE(orvex::writeDocument(root, orvex::DocumentForm::Xml).contains("<HostName>WS01</HostName>"));
}

} // namespace
