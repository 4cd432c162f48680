/*
 * Tests how the binder classes write themselves as XML. xmlOf turns an element into a string,
 * readXml parses a string back into an element, and a recording logger attached with SetLogger
 * captures the warnings raised while writing. The first group pins down the write rule: required
 * scalars are always written, while bools, optional fields, children and list items appear only
 * once set, with attributes written before items. The second group covers validation during
 * writing: unset required children are reported per parent, a failing check throws before any
 * output, and SetValidate decides whether an element without data is skipped or written empty.
 */
#include <OrvexDataBinder.h>

#include "FilledTree.h"
#include "ProbeElements.h"
#include "RecordingLogger.h"
#include "Topology.h"

#include <gtest/gtest.h>

// --- the write rule ---------------------------------------------------------

TEST(XmlWrite, BoolIsWrittenOnlyWhenSet)
{
    // A fresh element with no bool set writes as a bare self-closing root, with no children at
    // all.
    orvex::ActiveJobList list;
    EXPECT_EQ(xmlOf(list), QStringLiteral("<ActiveJobList/>"));
    list.SetAutoStart_ActiveJobList(true);
    EXPECT_EQ(xmlOf(list),
              QStringLiteral("<ActiveJobList><AutoStart_ActiveJobList>true</AutoStart_ActiveJobList></ActiveJobList>"));
    // Setting false still writes the element, so what counts is whether the bool was set, not
    // whether it is true.
    list.SetAutoStart_ActiveJobList(false);
    EXPECT_EQ(
        xmlOf(list),
        QStringLiteral("<ActiveJobList><AutoStart_ActiveJobList>false</AutoStart_ActiveJobList></ActiveJobList>"));
}

TEST(XmlWrite, RequiredScalarsAreAlwaysWrittenWithTheirCurrentValueInFieldOrder)
{
    // OverwriteLogger is required too, but a bool appears only when set.
    orvex::Logging logging;
    // The defaults appear as an empty text, 0, an empty text and 40, in field order;
    // OverwriteLogger is absent because it was never set.
    EXPECT_EQ(xmlOf(logging),
              QStringLiteral("<Logging><LoggerDataPath></LoggerDataPath><LoggingPort>0</LoggingPort>"
                             "<LoggingServer></LoggingServer><MaximumLogSizeInMB>40</MaximumLogSizeInMB>"
                             "</Logging>"));
    // A negative port is written unchanged as -5; setting OverwriteLogger to false makes it appear
    // last, after the fields that precede it.
    logging.SetLoggingPort(-5);
    logging.SetOverwriteLogger(false);
    logging.SetLoggingServer(QStringLiteral("srv"));
    EXPECT_EQ(xmlOf(logging),
              QStringLiteral("<Logging><LoggerDataPath></LoggerDataPath><LoggingPort>-5</LoggingPort>"
                             "<LoggingServer>srv</LoggingServer><MaximumLogSizeInMB>40</MaximumLogSizeInMB>"
                             "<OverwriteLogger>false</OverwriteLogger></Logging>"));
}

TEST(XmlWrite, OptionalFieldsAreWrittenOnlyWhenSetEvenWithADefault)
{
    orvex::UserInterface ui;
    // Branding is written without being set, and its ampersand comes out escaped as &amp;.
    EXPECT_EQ(xmlOf(ui), QStringLiteral("<UserInterface><Branding>K&amp;M</Branding></UserInterface>"));
    // ResetToDefault makes Font appear with its default; Reset below clears it again, so after
    // setting Language only Branding and Language remain.
    ui.ResetToDefault();
    EXPECT_EQ(xmlOf(ui), QStringLiteral("<UserInterface><Branding>K&amp;M</Branding><Font>Arial Narrow</Font>"
                                        "</UserInterface>"));
    ui.Reset();
    ui.SetLanguage(QStringLiteral("de"));
    EXPECT_EQ(xmlOf(ui), QStringLiteral("<UserInterface><Branding>K&amp;M</Branding><Language>de</Language>"
                                        "</UserInterface>"));
}

TEST(XmlWrite, EnumerationIsWrittenAsItsKeyAndAnInvalidValueAsAnEmptyElement)
{
    orvex::JobManagementCommon common;
    // Setting MaximalTuner gives the element data; the enumeration is written by its key Text, and
    // the unset optional TiraxFirmware does not appear.
    common.SetMaximalTuner(7);
    QString xml = xmlOf(common);
    EXPECT_TRUE(xml.contains(QStringLiteral("<BinaryAutoRecordingType>Text</BinaryAutoRecordingType>")))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("TiraxFirmware"))) << xml.toStdString(); // optional, unset

    // 3 is cast into the enumeration, so it is stored even though it names no key; per the test
    // name it then writes as an empty element instead of a number.
    common.SetBinaryAutoRecordingType(orvex::JobManagementCommon::BinaryAutoRecordingType(3)); // warned, stored
    common.SetTiraxFirmware(orvex::JobManagementCommon::TiraxFirmware_5_4x);
    xml = xmlOf(common);
    // The key 5.4x is written rather than the identifier TiraxFirmware_5_4x, and it comes first,
    // straight after the opening tag, ahead of the other fields.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<JobManagementCommon><TiraxFirmware>5.4x</TiraxFirmware>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<BinaryAutoRecordingType></BinaryAutoRecordingType>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<MaximalTuner>7</MaximalTuner>"))) << xml.toStdString();
}

TEST(XmlWrite, UintIsWrittenInItsWholeUnsignedRange)
{
    testclasses::Probe element;
    // 4294967295 is the largest 32-bit unsigned value; it must be written in full and not wrap to
    // -1.
    element.SetCount(4294967295u);
    EXPECT_EQ(xmlOf(element), QStringLiteral("<Probe><Count>4294967295</Count></Probe>"));
}

TEST(XmlWrite, ChildElementsAreWrittenOnlyWhenSet)
{
    orvex::JobManagement management;
    management.SetCommonExeName(QStringLiteral("jm.exe"));
    // Taking ActiveJobList through the non-const getter marks it as set, so it is written.
    management.GetActiveJobList().SetAutoStart_ActiveJobList(true);
    // Touching a child through the const getter does not mark it.
    EXPECT_FALSE(std::as_const(management).GetResourceServer().HasData());
    const QString xml = xmlOf(management);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<JobManagement><CommonExeName>jm.exe</CommonExeName><ActiveJobList>")))
        << xml.toStdString();
    // ResourceServer and AlarmWindow were never reached through a non-const getter, so neither is
    // written.
    EXPECT_FALSE(xml.contains(QStringLiteral("<ResourceServer"))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("<AlarmWindow"))) << xml.toStdString();
}

TEST(XmlWrite, ListsAreWrittenItemByItemAfterTheAttributesWithoutAWrapper)
{
    const orvex::SubSystem subsystem =
        topology::subSystem(QStringLiteral("North"), {topology::workStation(QStringLiteral("a"), true),
                                                      topology::workStation(QStringLiteral("b"))});
    // Attributes sit on the opening tag and isDeviceServer appears only for the station built with
    // true; the items follow directly, with no element wrapping the list.
    EXPECT_EQ(xmlOf(subsystem),
              QStringLiteral("<SubSystem name=\"North\"><WorkStation name=\"a\" isDeviceServer=\"true\"/>"
                             "<WorkStation name=\"b\"/></SubSystem>"));

    orvex::SubSystem unnamed; // a required attribute is written even when unset
    // A required attribute is written as name="" when unset, which keeps the root self-closing.
    EXPECT_EQ(xmlOf(unnamed), QStringLiteral("<SubSystem name=\"\"/>"));
}

TEST(XmlWrite, StringListWritesOneElementPerItemIncludingEmptyOnes)
{
    orvex::JobManagement management;
    management.AppendAdditionalJobManagementDependency(QStringLiteral("a"));
    // An empty string item still produces its own pair of tags, so the item count survives
    // writing.
    management.AppendAdditionalJobManagementDependency(QStringLiteral(""));
    const QString xml = xmlOf(management);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<JobManagement><AdditionalJobManagementDependency>a"
                                              "</AdditionalJobManagementDependency><AdditionalJobManagementDependency>"
                                              "</AdditionalJobManagementDependency>")))
        << xml.toStdString();

    management.ResetAdditionalJobManagementDependency();
    // After the reset, calling the non-const getter marks the list as set, but with no items
    // nothing at all is written.
    management.GetAdditionalJobManagementDependency(); // set, but empty
    EXPECT_FALSE(xmlOf(management).contains(QStringLiteral("AdditionalJobManagementDependency")));
}

TEST(XmlWrite, CarriageReturnIsWrittenAsACharacterReferenceAndRoundTrips)
{
    orvex::JobManagement management;
    management.SetCommonExeName(QStringLiteral("a\rb\r\nc"));
    management.AppendAdditionalJobManagementDependency(QStringLiteral("x\ry"));
    const QString xml = xmlOf(management);
    // A carriage return becomes &#13; while the line feed stays literal, because XML parsers
    // normalise literal CR and CRLF to LF; without the reference, readXml would not get back the
    // original string.
    EXPECT_TRUE(xml.contains(QStringLiteral("<CommonExeName>a&#13;b&#13;\nc</CommonExeName>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral(">x&#13;y<"))) << xml.toStdString();

    orvex::JobManagement read;
    ASSERT_TRUE(readXml(read, xml));
    EXPECT_EQ(read.GetCommonExeName(), QStringLiteral("a\rb\r\nc"));
    EXPECT_EQ(std::as_const(read).GetAdditionalJobManagementDependency(), QVector<QString>{QStringLiteral("x\ry")});

    orvex::WorkStation station; // attribute values too
    // Attribute values mix CR, LF, tab, <, " and &; attribute value normalisation would turn
    // literal whitespace into spaces, so the writer must escape all of them to round-trip.
    station.Setname(QStringLiteral("w\r\n\t<\"&"));
    orvex::WorkStation readStation;
    ASSERT_TRUE(readXml(readStation, xmlOf(station)));
    EXPECT_EQ(readStation.Getname(), station.Getname());
}

// --- validation while writing -----------------------------------------------

TEST(XmlWrite, RequiredChildWithoutDataIsReportedPerParentAndWritingGoesOn)
{
    // Each case names a class and the exact warnings, in order, that writing a fresh instance of
    // it must log.
    const struct
    {
        const char* parent;
        QStringList messages;
    } cases[] = {
        {"CCOConfig", {QStringLiteral("Parameters for System are not set properly in 'CCOConfig'.")}},
        {"System", {QStringLiteral("Parameters for SystemWorkStation are not set properly in 'System'.")}},
        {"Frame",
         {QStringLiteral("Parameters for Administration are not set properly in 'Frame'."),
          QStringLiteral("Parameters for UserInterface are not set properly in 'Frame'.")}},
        {"JobManagement",
         {QStringLiteral("Parameters for ActiveJobList are not set properly in 'JobManagement'."),
          QStringLiteral("Parameters for AlarmWindow are not set properly in 'JobManagement'."),
          QStringLiteral("Parameters for JobEditorParts are not set properly in 'JobManagement'."),
          QStringLiteral("Parameters for JobManager are not set properly in 'JobManagement'.")}},
    };
    for (const auto& c : cases) {
        // The class is looked up by its element name; a null result means the name is unknown and
        // ends the test.
        const auto* info = orvex::classByName(QLatin1String(c.parent));
        ASSERT_NE(info, nullptr) << c.parent;
        // probe::create builds a fresh instance of the looked-up class and returns it through a
        // pointer.
        auto element = probe::create(*info);
        auto logger = makeRecordingLogger();
        element->SetLogger(logger);
        const QString xml = xmlOf(*element);
        // Only warnings are expected; an unset required child must not be logged as an error.
        EXPECT_EQ(logger->texts(VANTEL::WARNING), c.messages) << c.parent;
        EXPECT_TRUE(logger->texts(VANTEL::ERROR).isEmpty()) << c.parent;
        // The unset children are reported, not written.
        EXPECT_TRUE(xml.startsWith(QStringLiteral("<%1").arg(QLatin1String(c.parent)))) << xml.toStdString();
        // A single '<' means the root has no children and no end tag, so none of the reported
        // children was written.
        EXPECT_EQ(xml.count(QLatin1Char('<')), 1) << xml.toStdString();
    }
}

TEST(XmlWrite, RequiredChildWithoutDataIsReportedEvenWhenItsFlagIsSetAndIsThenWritten)
{
    orvex::System system;
    auto logger = makeRecordingLogger();
    system.SetLogger(logger);
    system.Setname(QStringLiteral("Sys"));
    // The non-const getter marks SystemWorkStation while leaving it without data; unlike an
    // unmarked child it is written, with its required name empty, and it is still reported.
    system.GetSystemWorkStation(); // marked, still without data
    orvex::SubSystem subsystem;
    subsystem.Setname(QStringLiteral("North"));
    system.AppendSubSystem(subsystem);
    EXPECT_EQ(xmlOf(system), QStringLiteral("<System name=\"Sys\"><SystemWorkStation name=\"\"/>"
                                            "<SubSystem name=\"North\"/></System>"));
    // texts() without a level returns every logged message, and exactly one is expected.
    EXPECT_EQ(logger->texts(),
              QStringList{QStringLiteral("Parameters for SystemWorkStation are not set properly in 'System'.")});
}

TEST(XmlWrite, FailingCheckWithValidationOnLeavesAndWritesNothing)
{
    orvex::Logging logging;
    // With validation on, GetXml runs the check first; LoggerDataPath is empty by default, so it
    // throws OutOfRangeException.
    logging.SetValidate(true);
    QString text;
    QXmlStreamWriter writer(&text);
    try {
        logging.GetXml(writer);
        FAIL() << "no exception";
    } catch (const VANTEL::OutOfRangeException& e) {
        EXPECT_EQ(e.GetMessage(), QStringLiteral("Logging: Please set LoggerDataPath properly."));
    }
    // The exception comes before any output, so the writer's target string stays empty.
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
}

TEST(XmlWrite, ElementWithoutDataIsSkippedSilentlyWithValidationOnAndWrittenWithItOff)
{
    // A ProbeItem whose required list was taken but left empty passes Check
    // and has no data.
    testclasses::Probe holder;
    auto logger = makeRecordingLogger();
    holder.SetLogger(logger);
    holder.SetCount(1);
    const testclasses::ProbeItem complete = testclasses::completeProbeItem();
    const testclasses::ProbeItem empty = testclasses::emptyProbeItem();
    holder.AppendProbeItem(complete);
    // An item without data is kept with a warning when appended; the logger is cleared so that the
    // later check covers writing only.
    holder.AppendProbeItem(empty); // kept, with a warning
    holder.AppendProbeItem(complete);
    logger->clear();

    const QString itemXml = QStringLiteral("<ProbeItem><ProbePart><Flag>true</Flag></ProbePart></ProbeItem>");
    // With validation off, the empty item is written as <ProbeItem/> between the two complete
    // items.
    EXPECT_EQ(xmlOf(holder), QStringLiteral("<Probe><Count>1</Count>%1<ProbeItem/>%1</Probe>").arg(itemXml));
    holder.SetValidate(true);
    // With validation on, the empty item is dropped without a message and the complete items keep
    // their order.
    EXPECT_EQ(xmlOf(holder), QStringLiteral("<Probe><Count>1</Count>%1%1</Probe>").arg(itemXml));
    EXPECT_TRUE(nothingLogged(*logger));

    EXPECT_EQ(xmlOf(empty), QStringLiteral("<ProbeItem/>"));
    empty.SetValidate(true);
    // Written on its own with validation on, an element without data produces no output at all,
    // not even an empty root.
    EXPECT_EQ(xmlOf(empty), QString());
}
