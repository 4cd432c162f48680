// The system topology under addons: attribute fields, their reading rules and
// the lists of subsystems and workstations.

#include <OrvexDataBinder.h>

#include "Forms.h"
#include "IncompleteItems.h"
#include "RecordingLogger.h"
#include "Topology.h"

#include <QBuffer>
#include <QDataStream>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <functional>

namespace {} // namespace

TEST(TopologyFamily, IsDeviceServerReadsFalseOnlyForEmptyZeroOrFalseInAnyCase)
{
    const struct
    {
        const char* text;
        bool expected;
    } cases[] = {{"TRUE", true},   {"yes", true},    {"1", true},  {"2", true},
                 {"False", false}, {"false", false}, {"0", false}, {"", false}};
    // Only an empty text, 0 and false in any letter case read as false. Anything else, including 2
    // and yes, reads as true. The same rule holds whether the value comes as an attribute or as a
    // child element, and the field is marked set even for an empty text.
    for (const auto& c : cases) {
        for (bool asAttribute : {true, false}) {
            SCOPED_TRACE(std::string(c.text) + (asAttribute ? " as attribute" : " as child element"));
            auto logger = makeRecordingLogger();
            orvex::WorkStation station;
            station.SetLogger(logger);
            const QString text = QLatin1String(c.text);
            const QString xml = asAttribute
                                    ? QStringLiteral("<WorkStation name=\"A\" isDeviceServer=\"%1\"/>").arg(text)
                                    : QStringLiteral("<WorkStation name=\"A\"><isDeviceServer>%1</isDeviceServer>"
                                                     "</WorkStation>")
                                          .arg(text);
            ASSERT_TRUE(station.SetXmlString(xml));
            EXPECT_EQ(station.GetisDeviceServer(), c.expected);
            EXPECT_TRUE(station.IsisDeviceServerSet());
            // No case is logged as an error or a warning, so unexpected texts are accepted
            // silently.
            EXPECT_TRUE(nothingLogged(*logger));
        }
    }
}

TEST(TopologyFamily, AttributeGivenAgainAsChildElementIsOverwrittenByTheLaterOne)
{
    orvex::WorkStation station;
    ASSERT_TRUE(station.SetXmlString(QStringLiteral(
        "<WorkStation name=\"A\" isDeviceServer=\"true\"><name>B</name><isDeviceServer>0</isDeviceServer>"
        "</WorkStation>")));
    // Attributes are read before child elements. The later child element wins, for both name and
    // isDeviceServer.
    EXPECT_EQ(station.Getname(), QStringLiteral("B"));
    EXPECT_FALSE(station.GetisDeviceServer());

    orvex::RemoteWorkStation remote;
    ASSERT_TRUE(remote.SetXmlString(QStringLiteral("<RemoteWorkStation name=\"A\"><name></name></RemoteWorkStation>")));
    EXPECT_TRUE(remote.IsnameSet());
    EXPECT_TRUE(remote.Getname().isEmpty());
    EXPECT_FALSE(remote.Getname().isNull()) << "an empty name element stores the empty, non-null text";

    orvex::SystemWorkStation system;
    // An empty name attribute also stores an empty, non-null text and marks the field set.
    ASSERT_TRUE(system.SetXmlString(QStringLiteral("<SystemWorkStation name=\"\"/>")));
    EXPECT_TRUE(system.IsnameSet());
    EXPECT_FALSE(system.Getname().isNull());
}

TEST(TopologyFamily, SubSystemWithoutWorkstationsPassesCheckAndWritesOnlyItsName)
{
    // With or without validation, a subsystem that has only a name passes Check silently and is
    // written as a self-closing element with name as an attribute.
    for (bool validate : {false, true}) {
        auto logger = makeRecordingLogger();
        orvex::SubSystem subsystem;
        subsystem.SetLogger(logger);
        subsystem.SetValidate(validate);
        subsystem.Setname(QStringLiteral("North"));
        subsystem.Check(true);
        EXPECT_TRUE(nothingLogged(*logger));
        EXPECT_EQ(xmlOf(subsystem), QStringLiteral("<SubSystem name=\"North\"/>"));
    }
}

TEST(TopologyFamily, WorkstationsKeepDocumentOrderAndAttributesComeFirst)
{
    orvex::RemoteWorkStation remote;
    remote.Setname(QStringLiteral("R1"));
    orvex::SubSystem subsystem;
    subsystem.Setname(QStringLiteral("North"));
    // The remote workstation is appended first but written last: all WorkStation items are written
    // before all RemoteWorkStation items, and each list keeps its own order.
    subsystem.AppendRemoteWorkStation(remote);
    subsystem.AppendWorkStation(topology::workStation(QStringLiteral("W1"), true));
    // W2 has no isDeviceServer value, so its element carries only the name attribute.
    subsystem.AppendWorkStation(topology::workStation(QStringLiteral("W2")));
    const QString xml = xmlOf(subsystem);
    EXPECT_EQ(xml, QStringLiteral("<SubSystem name=\"North\"><WorkStation name=\"W1\" isDeviceServer=\"true\"/>"
                                  "<WorkStation name=\"W2\"/><RemoteWorkStation name=\"R1\"/></SubSystem>"));

    orvex::SubSystem read;
    ASSERT_TRUE(read.SetXmlString(xml));
    // The written form reads back into an element equal to the original, including the order of
    // both lists.
    EXPECT_TRUE(read == subsystem);
    ASSERT_EQ(read.GetWorkStation().size(), 2);
    EXPECT_EQ(read.GetWorkStation().at(1).Getname(), QStringLiteral("W2"));

    // In the binary record the attribute `name` (tag 0xcb4cf645) is the first entry.
    EXPECT_EQ(recordOf(subsystem).mid(4, 4).toHex(), QByteArray("cb4cf645"));
}

TEST(TopologyFamily, AppendingAnItemWithoutNameIsRefusedUnderValidationAndWarnedWithout)
{
    // An item without name, or named with a null text.
    const auto nameless = [](auto item, bool nullName) {
        // Without nullName the item keeps its default name; with nullName the name is set
        // explicitly to a null text. Both forms must be refused or warned.
        if (nullName)
            item.Setname(QString());
        return item;
    };
    const struct
    {
        const char* list;
        QString message;
        std::function<AppendItem(bool nullName)> append;
    } cases[] = {
        {"SubSystem.WorkStation",
         QStringLiteral("SubSystem: Tried to append not completely defined or invalid item WorkStation."),
         [&](bool nullName) {
             return appending(orvex::SubSystem(), nameless(orvex::WorkStation(), nullName),
                              &orvex::SubSystem::AppendWorkStation,
                              [](const orvex::SubSystem& p) { return p.GetWorkStation().size(); });
         }},
        {"SubSystem.RemoteWorkStation",
         QStringLiteral("SubSystem: Tried to append not completely defined or invalid item RemoteWorkStation."),
         [&](bool nullName) {
             return appending(orvex::SubSystem(), nameless(orvex::RemoteWorkStation(), nullName),
                              &orvex::SubSystem::AppendRemoteWorkStation,
                              [](const orvex::SubSystem& p) { return p.GetRemoteWorkStation().size(); });
         }},
        {"System.SubSystem",
         QStringLiteral("System: Tried to append not completely defined or invalid item SubSystem."),
         [&](bool nullName) {
             return appending(orvex::System(), nameless(orvex::SubSystem(), nullName), &orvex::System::AppendSubSystem,
                              [](const orvex::System& p) { return p.GetSubSystem().size(); });
         }},
    };
    for (const auto& c : cases) {
        for (bool nullName : {false, true}) {
            SCOPED_TRACE(std::string(c.list) + (nullName ? " with a null name" : " without name"));
            // Each of the three lists is exercised with both forms of missing name and must give
            // the message of that case.
            expectRefusedOrWarned(c.append(nullName), c.message);
        }
    }
}

TEST(TopologyFamily, SystemWithoutSystemWorkStationDataWarnsAndWritesTheRest)
{
    auto logger = makeRecordingLogger();
    orvex::System system;
    system.SetLogger(logger);
    system.Setname(QStringLiteral("S"));
    orvex::SubSystem north;
    north.Setname(QStringLiteral("North"));
    system.AppendSubSystem(north);
    // The subsystem and the system's name are not enough: HasData stays false while
    // SystemWorkStation has no data.
    EXPECT_FALSE(system.HasData());
    // The system is still written, without SystemWorkStation, and one warning names the child and
    // its parent.
    EXPECT_EQ(xmlOf(system), QStringLiteral("<System name=\"S\"><SubSystem name=\"North\"/></System>"));
    EXPECT_EQ(logger->texts(VANTEL::WARNING),
              QStringList{QStringLiteral("Parameters for SystemWorkStation are not set properly in 'System'.")});

    // Setting only the workstation's name is enough to give the system data.
    system.GetSystemWorkStation().Setname(QStringLiteral("Main"));
    EXPECT_TRUE(system.HasData());
}

TEST(TopologyFamily, AddonsWithOnlyOneTextWritesOnlyThatText)
{
    orvex::addons section;
    section.SetgnxConnections(QStringLiteral("gnx"));
    // Only the set text is written, and the output is the same with validation on, so addons needs
    // none of its other fields.
    EXPECT_EQ(xmlOf(section), QStringLiteral("<addons><gnxConnections>gnx</gnxConnections></addons>"));
    section.SetValidate(true);
    EXPECT_EQ(xmlOf(section), QStringLiteral("<addons><gnxConnections>gnx</gnxConnections></addons>"));
}
