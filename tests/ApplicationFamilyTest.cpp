// The application entries under Applications: required lists, list appends,
// names that XML spells differently from the accessors, and texts that must
// survive a round trip.

#include <OrvexDataBinder.h>

#include "Forms.h"
#include "IncompleteItems.h"
#include "RecordingLogger.h"

#include <QBuffer>
#include <QDataStream>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One required list: an owner whose other required fields are given, and a
// way to set the list to `count` items without data.
struct RequiredList
{
    // Class name, used for SCOPED_TRACE and as the prefix of the expected log texts, e.g.
    // "QuorbServer: Please set QuorbDevices properly.".
    const char* owner;
    // List name, used in the expected messages and as the XML tag that is counted in the written
    // output.
    const char* list;
    // Builds an owner that lacks only the list among its required fields, so the first Check is
    // expected to log exactly one text.
    std::function<std::unique_ptr<VANTEL::IVTObject>()> makeComplete;
    // Replaces the list with `count` items that have no data; 0 leaves the list set but empty.
    std::function<void(VANTEL::IVTObject&, int count)> setIncompleteItems;
};

// Wraps a typed list setter in the type-erased signature of RequiredList, so one table can hold
// owners of different classes.
template <class Owner, class Item>
std::function<void(VANTEL::IVTObject&, int)> setItems(void (Owner::*set)(const QVector<Item>&))
{
    // QVector<Item>(count) holds count default-constructed items. The static_cast is correct only
    // because each table entry pairs this setter with a factory for the same Owner class.
    return [set](VANTEL::IVTObject& owner, int count) { (static_cast<Owner&>(owner).*set)(QVector<Item>(count)); };
}

std::vector<RequiredList> requiredLists()
{
    return {
        {"QuorbServer", "QuorbDevices",
         [] {
             auto e = std::make_unique<orvex::QuorbServer>();
             // NIC and self-test are given so that QuorbDevices is left as the single finding.
             e->SetNICQuorb(QStringLiteral("eth0"));
             e->SetSelfTestOnStartUp(false);
             return std::unique_ptr<VANTEL::IVTObject>(std::move(e));
         },
         setItems(&orvex::QuorbServer::SetQuorbDevices)},
        {"HXU700", "HXUCommon",
         [] {
             auto e = std::make_unique<orvex::HXU700>();
             // SetupSelect is the other required field here, so HXUCommon is left as the single
             // finding.
             e->SetSetupSelect(orvex::HXU700::SetupSelect_Combined);
             return std::unique_ptr<VANTEL::IVTObject>(std::move(e));
         },
         setItems(&orvex::HXU700::SetHXUCommon)},
        {"FPDPMatrix", "FPDPMatrixServer", [] { return std::unique_ptr<VANTEL::IVTObject>(new orvex::FPDPMatrix); },
         setItems(&orvex::FPDPMatrix::SetFPDPMatrixServer)},
        {"TaskPlannerController", "TPServerHost",
         [] {
             auto e = std::make_unique<orvex::TaskPlannerController>();
             // ResetToDefault fills the remaining required fields, leaving TPServerHost unset.
             e->ResetToDefault();
             return std::unique_ptr<VANTEL::IVTObject>(std::move(e));
         },
         setItems(&orvex::TaskPlannerController::SetTPServerHost)},
    };
}

} // namespace

// Each entry passes through three stages: the unset list is reported once; an empty list is silent
// but leaves no data; two dataless items are each warned about when written without validation.
TEST(ApplicationFamily, RequiredListIsReportedUntilSetAndAnEmptyOneLeavesTheOwnerWithoutData)
{
    for (const RequiredList& c : requiredLists()) {
        SCOPED_TRACE(c.owner);
        const QString owner = QLatin1String(c.owner);
        const QString list = QLatin1String(c.list);
        // Each entry gets a fresh logger, so texts from one owner cannot show up in the next
        // entry's expectations.
        auto logger = makeRecordingLogger();
        auto element = c.makeComplete();
        element->SetLogger(logger);
        // Check(true) logs instead of throwing, so the finding can be read back from the logger.
        element->Check(true);
        EXPECT_EQ(logger->texts(), QStringList{owner + QStringLiteral(": Please set %1 properly.").arg(list)});

        // Set but empty: Check is content, HasData is not, and a validating writer writes nothing.
        c.setIncompleteItems(*element, 0);
        // Clearing here means the following expectations see only what the empty-list stage logs.
        logger->clear();
        element->Check(true);
        EXPECT_TRUE(nothingLogged(*logger));
        EXPECT_FALSE(element->HasData());
        element->SetValidate(true);
        // With validation on and no data, the writer produces an empty string rather than an empty
        // owner element, and logs nothing.
        EXPECT_EQ(xmlOf(*element), QString());
        EXPECT_TRUE(nothingLogged(*logger));

        // Without validation each item without data is reported before it is written.
        element->SetValidate(false);
        // Both items are default-constructed and have no data.
        c.setIncompleteItems(*element, 2);
        const QString xml = xmlOf(*element);
        // Open and self-closing tags are both counted, because a dataless item may be written
        // either way; the sum must be one per item, so 2.
        EXPECT_EQ(xml.count(QStringLiteral("<%1>").arg(list)) + xml.count(QStringLiteral("<%1/>").arg(list)), 2)
            << qPrintable(xml);
        const QString warning = QStringLiteral("Parameters for %1 are not set properly in '%2'.").arg(list, owner);
        // One warning per dataless item, so the same text is expected twice.
        EXPECT_EQ(logger->texts(VANTEL::WARNING), (QStringList{warning, warning}));
    }
}

// Each case hands an incomplete item to expectRefusedOrWarned, which is given the owner-prefixed
// message as its expected text.
TEST(ApplicationFamily, ItemWithoutAllRequiredFieldsIsRefusedUnderValidationAndWarnedWithout)
{
    // Defaults plus a position still leave this item incomplete for TiraxIT, as the expected
    // refusal message shows.
    orvex::SGSimulation defaultsAndPosition;
    defaultsAndPosition.ResetToDefault();
    defaultsAndPosition.SetPosition(QStringLiteral("p"));
    orvex::QuorbDevices defaultsOnly;
    defaultsOnly.ResetToDefault();
    orvex::TPServerHost nameOnly;
    // Only the host name is given; the item's other required fields stay unset.
    nameOnly.SetTPServerHostName(QStringLiteral("host"));
    const struct
    {
        const char* list;
        QString message;
        // Each case is built from the owner, the item, the append method and a getter for the
        // list's size.
        AppendItem append;
    } cases[] = {
        {"TiraxIT.SGSimulation (defaults only)",
         QStringLiteral("TiraxIT: Tried to append not completely defined or invalid item SGSimulation."),
         appending(orvex::TiraxIT(), defaultsAndPosition, &orvex::TiraxIT::AppendSGSimulation,
                   [](const orvex::TiraxIT& owner) { return owner.GetSGSimulation().size(); })},
        {"QuorbServer.QuorbDevices (defaults only)",
         QStringLiteral("QuorbServer: Tried to append not completely defined or invalid item QuorbDevices."),
         appending(orvex::QuorbServer(), defaultsOnly, &orvex::QuorbServer::AppendQuorbDevices,
                   [](const orvex::QuorbServer& owner) { return owner.GetQuorbDevices().size(); })},
        {"TaskPlannerController.TPServerHost (name only)",
         QStringLiteral("TaskPlannerController: Tried to append not completely defined or invalid item TPServerHost."),
         appending(orvex::TaskPlannerController(), nameOnly, &orvex::TaskPlannerController::AppendTPServerHost,
                   [](const orvex::TaskPlannerController& owner) { return owner.GetTPServerHost().size(); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        expectRefusedOrWarned(c.append, c.message);
    }
}

TEST(ApplicationFamily, HyphenatedResourceNamesAreTheXmlNamesAndReadBack)
{
    orvex::AvailableResources_NumberedResources resources;
    resources.ResetToDefault();
    // Only two fields are set explicitly; the other three expected true values come from
    // ResetToDefault.
    resources.SetResGNX_CTL(true);
    resources.SetResZN61DC_ML(false);
    const QString xml = xmlOf(resources);
    for (const char* written :
         {"<ResZN61DC-E>true</ResZN61DC-E>", "<ResZN61BP-W>true</ResZN61BP-W>", "<ResZN61DC-C>true</ResZN61DC-C>",
          "<ResZN61DC-ML>false</ResZN61DC-ML>", "<ResGNX-CTL>true</ResGNX-CTL>"})
        EXPECT_TRUE(xml.contains(QLatin1String(written))) << written;
    // The underscore spelling of the accessors must not appear anywhere in the XML.
    EXPECT_FALSE(xml.contains(QStringLiteral("ResGNX_CTL")));

    orvex::AvailableResources_NumberedResources read;
    // Reading has to map each hyphenated tag back to its underscore accessor, so the object read
    // back equals the one written and keeps ResZN61DC_ML false.
    ASSERT_TRUE(read.SetXmlString(xml));
    EXPECT_TRUE(read == resources);
    EXPECT_TRUE(read.GetResGNX_CTL());
    EXPECT_FALSE(read.GetResZN61DC_ML());
}

TEST(ApplicationFamily, CarriageReturnDelimiterSurvivesXmlAndBinary)
{
    orvex::SimulationHXU simulation;
    simulation.ResetToDefault();
    // XML line-end handling turns a literal carriage return in text into a line feed on reading,
    // so a default of "\r" shows whether the writer escapes it.
    ASSERT_EQ(simulation.GetDelimiterHex(), QStringLiteral("\r"));

    orvex::SimulationHXU fromXml;
    ASSERT_TRUE(fromXml.SetXmlString(xmlOf(simulation)));
    EXPECT_EQ(fromXml.GetDelimiterHex(), QStringLiteral("\r"));
    // The value read back must also be flagged as set, not merely equal to the default.
    EXPECT_TRUE(fromXml.IsDelimiterHexSet());

    // The binary form is checked on its own, independently of the XML path.
    QByteArray data = simulation.GetBinaryRepresentation();
    orvex::SimulationHXU fromBinary;
    ASSERT_TRUE(fromBinary.SetBinaryRepresentation(data));
    EXPECT_EQ(fromBinary.GetDelimiterHex(), QStringLiteral("\r"));
}

TEST(ApplicationFamily, RadioNetDriverAndRotorReferencesShareOneRecordLayout)
{
    orvex::RNGRadioNetDRV driver;
    driver.SetAddress(QStringLiteral("10.0.0.1"));
    driver.SetAlias(QStringLiteral("north"));
    orvex::RNGRotorDriver rotor;
    rotor.SetAddress(QStringLiteral("10.0.0.1"));
    rotor.SetAlias(QStringLiteral("north"));
    // Two different classes with equal field values must give byte-identical records; toHex makes
    // any mismatch readable in the failure output.
    EXPECT_EQ(recordOf(driver).toHex(), recordOf(rotor).toHex());
}

TEST(ApplicationFamily, ReceiverWithEmptyInstanceListsPassesOnceItsOwnFieldsAreSet)
{
    auto logger = makeRecordingLogger();
    orvex::TR810 receiver;
    receiver.SetLogger(logger);
    receiver.ResetToDefault();
    // Both instance lists are empty, yet the first Check reports only the receiver's own two
    // fields, so empty lists pass.
    receiver.SetTR810DRV({});
    receiver.SetTR810GUI({});
    receiver.Check(true);
    EXPECT_EQ(logger->texts(), (QStringList{QStringLiteral("TR810: Please set SelfTestOnStartUp properly."),
                                            QStringLiteral("TR810: Please set SetupSelect properly.")}));
    receiver.SetSelfTestOnStartUp(true);
    // The enum value is looked up by its name, which also checks that NameToSetupSelect knows
    // "Combined".
    receiver.SetSetupSelect(receiver.NameToSetupSelect(QStringLiteral("Combined")));
    // Clearing means the second Check is judged only on its own output.
    logger->clear();
    receiver.Check(true);
    EXPECT_TRUE(nothingLogged(*logger));
    // HasData holds even though both instance lists are empty.
    EXPECT_TRUE(receiver.HasData());
}
