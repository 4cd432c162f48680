// Text that XML 1.0 cannot carry is found by the field's path, never shown.

#include <orvex/MachineConfiguration.h>
#include <orvex/XmlCharacters.h>

#include <gtest/gtest.h>

namespace {

TEST(XmlCharacters, FindsEveryUncarriableStringByPath)
{
    orvex::MachineConfiguration root;
    root.SetHostName(QStringLiteral("WS\x01secret"));
    root.SetSorvelVersion(QStringLiteral("4.2 \U0001F600 \t\r\n")); // a pair and blanks XML carries
    auto& basic = root.GetApplications().GetBasic();
    basic.GetCfgServerCommon().AppendRunCommand(QStringLiteral("start"));
    basic.GetCfgServerCommon().AppendRunCommand(QStringLiteral("stop") + QChar(0xDC00));
    orvex::Tracker tracker;
    tracker.SetTrackerIP(QString(QChar(0xFFFE)));
    root.GetApplications().GetOmbrel().AppendTracker(orvex::Tracker());
    root.GetApplications().GetOmbrel().AppendTracker(tracker);

    QStringList described;
    for (const orvex::UncarriableText& found : orvex::findUncarriableText(root))
        described << orvex::describe(found);
    EXPECT_EQ(described, (QStringList{
                             QStringLiteral("HostName holds U+0001, which XML cannot carry"),
                             QStringLiteral("Applications/Basic/CfgServerCommon/RunCommand[2] holds U+DC00, which XML "
                                            "cannot carry"),
                             QStringLiteral("Applications/Ombrel/Tracker[2]/TrackerIP holds U+FFFE, which XML cannot "
                                            "carry"),
                         }));
}

} // namespace
