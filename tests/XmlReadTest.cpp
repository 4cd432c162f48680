/*
 * Reads small XML fragments into generated elements and checks how each kind of field turns text
 * into a value: booleans, texts, string lists, signed and unsigned numbers, enumerations and
 * attributes. It also checks that unknown elements and attributes are skipped, that a read merges
 * into what the element already holds, and that children created or reached during a read take
 * over the reader's validate flag and logger. Each case starts from a fresh element, and most
 * attach a fresh recording logger so that what was logged, or that nothing was, can be asserted.
 * The validate flag changes outcomes: a report is logged at ERROR instead of WARNING, or the read
 * throws where it would otherwise keep the value.
 */
#include <OrvexDataBinder.h>

#include "FilledTree.h"
#include "ProbeElements.h"
#include "RecordingLogger.h"

#include <gtest/gtest.h>

namespace {

QString wrap(const QString& element, const QString& content)
{
    // wrap("A", "x") gives "<A>x</A>".
    return QStringLiteral("<%1>%2</%1>").arg(element, content);
}

// Reads `xml` into `element` as a validating reader that reports to `logger`
// does; returns whether the reader stood on the element's end tag afterwards.
bool readValidated(VANTEL::IVTObject& element, const QString& xml, const std::shared_ptr<RecordingLogger>& logger)
{
    // Flag and logger are set before the read starts, so elements reached during the read can take
    // them over.
    element.SetLogger(logger);
    element.SetValidate(true);
    return readXml(element, xml);
}

} // namespace

// --- booleans ---------------------------------------------------------------

TEST(XmlRead, BoolTextIsFalseOnlyForZeroAndFalseInAnyCase)
{
    const struct
    {
        const char* text;
        bool expected;
    } cases[] = {
        {"true", true}, {"TRUE", true}, {"yes", true},    {"no", true},     {"off", true},    {"1", true},
        {"2", true},    {"0", false},   {"false", false}, {"False", false}, {"FALSE", false},
    };
    for (const auto& c : cases) {
        orvex::ActiveJobList list;
        auto logger = makeRecordingLogger();
        list.SetLogger(logger);
        ASSERT_TRUE(readXml(
            list,
            wrap(QStringLiteral("ActiveJobList"),
                 QStringLiteral("<AutoStart_ActiveJobList>%1</AutoStart_ActiveJobList>").arg(QLatin1String(c.text)))));
        EXPECT_EQ(list.GetAutoStart_ActiveJobList(), c.expected) << c.text;
        // Every text, whether it reads true or false, marks the field set without logging
        // anything.
        EXPECT_TRUE(list.IsAutoStart_ActiveJobListSet()) << c.text;
        EXPECT_TRUE(nothingLogged(*logger)) << c.text;
    }
}

TEST(XmlRead, EmptyBoolWithoutDefaultReadsFalseAndIsReportedAtTheLevelOfTheValidationFlag)
{
    const QString expected =
        QStringLiteral("Please set a value or a default for the boolean 'AutoStart_ActiveJobList' in 'ActiveJobList'.");
    // Both empty forms are tried with validation both on and off.
    for (const bool validate : {true, false}) {
        for (const char* empty :
             {"<AutoStart_ActiveJobList/>", "<AutoStart_ActiveJobList></AutoStart_ActiveJobList>"}) {
            orvex::ActiveJobList list;
            auto logger = makeRecordingLogger();
            list.SetLogger(logger);
            list.SetValidate(validate);
            // Presetting true shows that the empty element actively stores false rather than
            // keeping the old value.
            list.SetAutoStart_ActiveJobList(true);
            ASSERT_NO_THROW(readXml(list, wrap(QStringLiteral("ActiveJobList"), QLatin1String(empty))));
            EXPECT_FALSE(list.GetAutoStart_ActiveJobList());
            EXPECT_TRUE(list.IsAutoStart_ActiveJobListSet());
            ASSERT_EQ(logger->entries.size(), 1u) << empty;
            // Validation only raises the level from WARNING to ERROR; the read does not throw.
            EXPECT_EQ(logger->entries[0].level, validate ? VANTEL::ERROR : VANTEL::WARNING);
            EXPECT_EQ(logger->entries[0].text, expected);
        }
    }
}

TEST(XmlRead, EmptyBoolWithDefaultTakesTheDefaultSilently)
{
    auto logger = makeRecordingLogger();
    orvex::Logging logging;
    logging.SetLogger(logger);
    logging.SetOverwriteLogger(true);
    ASSERT_TRUE(readXml(logging, QStringLiteral("<Logging><OverwriteLogger></OverwriteLogger></Logging>")));
    // The empty element takes the schema default, false here, which replaces the preset true.
    EXPECT_FALSE(logging.GetOverwriteLogger());
    EXPECT_TRUE(logging.IsOverwriteLoggerSet());

    orvex::JobManagementCommon common;
    ASSERT_TRUE(readValidated(
        common, QStringLiteral("<JobManagementCommon><SubSystemSelectionAllowed/></JobManagementCommon>"), logger));
    // This default is true, read from a self-closing element under validation, with nothing
    // logged.
    EXPECT_TRUE(common.GetSubSystemSelectionAllowed());
    EXPECT_TRUE(common.IsSubSystemSelectionAllowedSet());
    EXPECT_TRUE(nothingLogged(*logger));
}

// --- texts ------------------------------------------------------------------

TEST(XmlRead, EmptyStringTakesTheDefaultOrAnEmptyNonNullText)
{
    // Validation on: a null text would be rejected by the setter.
    auto logger = makeRecordingLogger();
    orvex::Administration administration;
    ASSERT_NO_THROW(
        readValidated(administration, QStringLiteral("<Administration><MyIPAddress/></Administration>"), logger));
    EXPECT_EQ(administration.GetMyIPAddress(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(administration.IsMyIPAddressSet());

    orvex::ToReport report;
    report.SetValidate(true);
    ASSERT_NO_THROW(readXml(report, QStringLiteral("<ToReport><ReportEditScreenShotDir></ReportEditScreenShotDir>"
                                                   "<Folder/></ToReport>")));
    // The paired empty form also takes its default, while Folder, which has no default, becomes
    // empty but not null.
    EXPECT_EQ(report.GetReportEditScreenShotDir(), QStringLiteral("Report\\Temp"));
    EXPECT_TRUE(report.IsFolderSet());
    EXPECT_FALSE(report.GetFolder().isNull());
    EXPECT_TRUE(report.GetFolder().isEmpty());

    orvex::Workstations workstations; // default is the empty text
    workstations.SetValidate(true);
    ASSERT_NO_THROW(readXml(workstations, QStringLiteral("<Workstations><WorkstationsInSystem/></Workstations>")));
    EXPECT_TRUE(workstations.IsWorkstationsInSystemSet());
    // The result is an empty text that is not null, so the validating setter accepts it.
    EXPECT_FALSE(workstations.GetWorkstationsInSystem().isNull());
    EXPECT_TRUE(nothingLogged(*logger));
}

TEST(XmlRead, EmptyStringListItemIsAnEmptyNonNullItem)
{
    auto logger = makeRecordingLogger();
    orvex::JobManagement management;
    ASSERT_NO_THROW(
        readValidated(management,
                      QStringLiteral("<JobManagement>"
                                     "<AdditionalJobManagementDependency>A</AdditionalJobManagementDependency>"
                                     "<AdditionalJobManagementDependency/>"
                                     "<AdditionalJobManagementDependency></AdditionalJobManagementDependency>"
                                     "<AdditionalJobManagementDependency>B</AdditionalJobManagementDependency>"
                                     "</JobManagement>"),
                      logger));
    // std::as_const selects the const overload of the getter.
    const QVector<QString>& items = std::as_const(management).GetAdditionalJobManagementDependency();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], QStringLiteral("A"));
    // The self-closing and the paired empty forms both give empty, non-null items, kept in
    // document order between "A" and "B".
    EXPECT_FALSE(items[1].isNull());
    EXPECT_TRUE(items[1].isEmpty());
    EXPECT_FALSE(items[2].isNull());
    EXPECT_EQ(items[3], QStringLiteral("B"));
    EXPECT_TRUE(nothingLogged(*logger));
}

TEST(XmlRead, CarriageReturnWrittenAsCharacterReferenceReadsBack)
{
    orvex::Logging logging;
    ASSERT_TRUE(
        readXml(logging, QStringLiteral("<Logging><LoggingServer>a&#13;b&#13;&#10;c</LoggingServer></Logging>")));
    EXPECT_EQ(logging.GetLoggingServer(), QStringLiteral("a\rb\r\nc"));
}

// --- numbers ----------------------------------------------------------------

TEST(XmlRead, MalformedOrOutOfRangeIntReadsZeroNotTheDefault)
{
    const struct
    {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},        {"-5", -5}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"12x", 0},        {"", 0},    {"2147483648", 0},          {"0x10", 0},
        {"4294967295", 0}, {"1.5", 0},
    };
    for (const auto& c : cases) {
        orvex::Logging logging;
        auto logger = makeRecordingLogger();
        logging.SetLogger(logger);
        ASSERT_TRUE(readXml(logging, QStringLiteral("<Logging><MaximumLogSizeInMB>%1</MaximumLogSizeInMB></Logging>")
                                         .arg(QLatin1String(c.text))));
        EXPECT_EQ(logging.GetMaximumLogSizeInMB(), c.expected) << '"' << c.text << '"';
        // A failed conversion still marks the field set and logs nothing.
        EXPECT_TRUE(logging.IsMaximumLogSizeInMBSet()) << c.text;
        EXPECT_TRUE(nothingLogged(*logger)) << c.text;
    }
}

TEST(XmlRead, UintReadsItsWholeRangeAndNegativeTextsAsTheirUnsignedImage)
{
    const struct
    {
        const char* text;
        uint expected;
    } cases[] = {
        {"0", 0u},
        {"7", 7u},
        {"2147483648", 2147483648u},
        {"4294967295", 4294967295u},
        {"-1", 4294967295u},
        {"-2147483648", 2147483648u},
        {"4294967296", 0u},
        {"12x", 0u},
        {"", 0u},
    };
    for (const auto& c : cases) {
        testclasses::Probe element;
        // Count is read into an element from the probe test classes.
        ASSERT_TRUE(readXml(element, QStringLiteral("<Probe><Count>%1</Count></Probe>").arg(QLatin1String(c.text))));
        EXPECT_EQ(element.GetCount(), c.expected) << '"' << c.text << '"';
        EXPECT_TRUE(element.IsCountSet()) << c.text;
    }
}

// --- enumerations -----------------------------------------------------------

TEST(XmlRead, EnumerationKeyMustMatchExactlyElseTheSetterReportsTheInvalidValue)
{
    orvex::JobManagementCommon common;
    // Keys must match exactly, punctuation included: "5.4x" maps to TiraxFirmware_5_4x.
    ASSERT_TRUE(readXml(common, QStringLiteral("<JobManagementCommon><BinaryAutoRecordingType>Both"
                                               "</BinaryAutoRecordingType><TiraxFirmware>5.4x</TiraxFirmware>"
                                               "</JobManagementCommon>")));
    EXPECT_EQ(common.GetBinaryAutoRecordingType(), orvex::JobManagementCommon::BinaryAutoRecordingType_Both);
    EXPECT_EQ(common.GetTiraxFirmware(), orvex::JobManagementCommon::TiraxFirmware_5_4x);

    // A difference in letter case, a leading blank and empty text all fail to match any key.
    for (const char* text : {"both", " Both", ""}) {
        orvex::JobManagementCommon bad;
        auto logger = makeRecordingLogger();
        bad.SetLogger(logger);
        ASSERT_TRUE(readXml(bad, QStringLiteral("<JobManagementCommon><BinaryAutoRecordingType>%1"
                                                "</BinaryAutoRecordingType></JobManagementCommon>")
                                     .arg(QLatin1String(text))));
        // An unmatched key stores 255 and still marks the field set, with a warning naming the
        // class and the member.
        EXPECT_EQ(quint8(bad.GetBinaryAutoRecordingType()), 255) << text;
        EXPECT_TRUE(bad.IsBinaryAutoRecordingTypeSet());
        EXPECT_EQ(logger->texts(VANTEL::WARNING),
                  QStringList{QStringLiteral(
                      "enum is not valid (classname=JobManagementCommon,membername=m_binaryAutoRecordingType)")});
    }

    orvex::JobManagementCommon strict;
    strict.SetValidate(true);
    // With validation on, the setter throws OutOfRangeException and the field stays unset.
    EXPECT_THROW(readXml(strict, QStringLiteral("<JobManagementCommon><TiraxFirmware>5.5x</TiraxFirmware>"
                                                "</JobManagementCommon>")),
                 VANTEL::OutOfRangeException);
    EXPECT_FALSE(strict.IsTiraxFirmwareSet());
}

// --- unknown content --------------------------------------------------------

TEST(XmlRead, UnknownElementsAreSkippedWholeAndTheNextSiblingIsRead)
{
    // Unknown elements include empty ones, ones with text and children, ones holding a namesake,
    // and names that differ only by a suffix or by letter case.
    const char* unknown[] = {
        "<Foo/>",
        "<Foo><Bar/></Foo>",
        "<Foo>text<Bar>x</Bar></Foo>",
        "<Foo><Foo/></Foo>",
        "<Foo><Foo><Foo>deep</Foo></Foo><Bar><Foo/></Bar></Foo>",
        "<LoggingServer2>x</LoggingServer2>",
        "<loggingserver>x</loggingserver>",
    };
    for (const char* skipped : unknown) {
        orvex::Logging logging;
        auto logger = makeRecordingLogger();
        logging.SetLogger(logger);
        const bool onEndTag = readXml(logging, QStringLiteral("<Logging><LoggingPort>1</LoggingPort>%1"
                                                              "<LoggingServer>srv</LoggingServer></Logging>")
                                                   .arg(QLatin1String(skipped)));
        // Each unknown element must be skipped through its own end tag, so the reader still
        // reaches Logging's end tag and reads the fields on both sides of it.
        EXPECT_TRUE(onEndTag) << skipped;
        EXPECT_EQ(logging.GetLoggingPort(), 1) << skipped;
        EXPECT_EQ(logging.GetLoggingServer(), QStringLiteral("srv")) << skipped;
        EXPECT_TRUE(nothingLogged(*logger)) << skipped;
    }
}

TEST(XmlRead, SkippingANestedNamesakeInsideAChildKeepsTheParentReading)
{
    // Inside ActiveJobList the unknown Foo holds another Foo; ending the skip at the inner end tag
    // would throw off reading of the child and of CommonExeName after it.
    orvex::JobManagement management;
    ASSERT_TRUE(
        readXml(management, QStringLiteral("<JobManagement>"
                                           "<ActiveJobList><Foo><Foo/></Foo>"
                                           "<AutoStart_ActiveJobList>true</AutoStart_ActiveJobList></ActiveJobList>"
                                           "<CommonExeName>exe</CommonExeName>"
                                           "</JobManagement>")));
    EXPECT_TRUE(management.GetActiveJobList().GetAutoStart_ActiveJobList());
    EXPECT_EQ(management.GetCommonExeName(), QStringLiteral("exe"));
}

TEST(XmlRead, UnknownAttributesAreIgnored)
{
    orvex::WorkStation station;
    // Attribute names are case-sensitive: only "name" is read, "Name" and "other" are ignored, and
    // isDeviceServer, absent from the tag, stays unset.
    ASSERT_TRUE(readXml(station, QStringLiteral("<WorkStation Name=\"x\" other=\"1\" name=\"ws\"/>")));
    EXPECT_EQ(station.Getname(), QStringLiteral("ws"));
    EXPECT_FALSE(station.IsisDeviceServerSet());

    orvex::Logging logging;
    // An element without attribute fields ignores an attribute it is given and reads its content
    // as usual.
    ASSERT_TRUE(readXml(logging, QStringLiteral("<Logging name=\"x\"><LoggingPort>3</LoggingPort></Logging>")));
    EXPECT_EQ(logging.GetLoggingPort(), 3);
}

// --- attributes -------------------------------------------------------------

TEST(XmlRead, BoolAttributeIsFalseWhenEmptyZeroOrFalseAndTrueOtherwise)
{
    const struct
    {
        const char* text;
        bool expected;
    } cases[] = {{"TRUE", true}, {"yes", true}, {"1", true}, {"False", false}, {"0", false}, {"", false}};
    for (const auto& c : cases) {
        orvex::WorkStation station;
        auto logger = makeRecordingLogger();
        station.SetLogger(logger);
        ASSERT_TRUE(readXml(
            station, QStringLiteral("<WorkStation name=\"ws\" isDeviceServer=\"%1\"/>").arg(QLatin1String(c.text))));
        EXPECT_EQ(station.GetisDeviceServer(), c.expected) << '"' << c.text << '"';
        EXPECT_TRUE(station.IsisDeviceServerSet());
        EXPECT_TRUE(nothingLogged(*logger)) << c.text;
    }
}

TEST(XmlRead, EmptyStringAttributeStaysEmptyAndNonNull)
{
    orvex::SubSystem subsystem;
    subsystem.SetValidate(true);
    // An empty attribute gives an empty, non-null text, which passes the validating setter.
    ASSERT_NO_THROW(readXml(subsystem, QStringLiteral("<SubSystem name=\"\"/>")));
    EXPECT_TRUE(subsystem.IsnameSet());
    EXPECT_FALSE(subsystem.Getname().isNull());
    EXPECT_TRUE(subsystem.Getname().isEmpty());
}

TEST(XmlRead, AttributeFieldsAreAlsoAcceptedAsChildElementsAndTheLaterWins)
{
    orvex::WorkStation station;
    // Child elements are read after the attributes, so their values overwrite the attribute
    // values.
    ASSERT_TRUE(readXml(station, QStringLiteral("<WorkStation name=\"attr\" isDeviceServer=\"false\">"
                                                "<name>child</name><isDeviceServer>TRUE</isDeviceServer>"
                                                "</WorkStation>")));
    EXPECT_EQ(station.Getname(), QStringLiteral("child"));
    EXPECT_TRUE(station.GetisDeviceServer());

    orvex::WorkStation emptyChildren;
    auto logger = makeRecordingLogger();
    ASSERT_NO_THROW(readValidated(emptyChildren,
                                  QStringLiteral("<WorkStation name=\"attr\" isDeviceServer=\"1\">"
                                                 "<name/><isDeviceServer/></WorkStation>"),
                                  logger));
    EXPECT_FALSE(emptyChildren.Getname().isNull());
    EXPECT_TRUE(emptyChildren.Getname().isEmpty());
    // Empty children replace the attributes too: name becomes an empty non-null text and
    // isDeviceServer takes its default instead of the attribute's "1", with nothing logged.
    EXPECT_FALSE(emptyChildren.GetisDeviceServer()); // the schema default
    EXPECT_TRUE(nothingLogged(*logger));
}

// --- structure and state ----------------------------------------------------

TEST(XmlRead, ListsCollectItemsInDocumentOrderAcrossOccurrences)
{
    orvex::SubSystem subsystem;
    // WorkStation items are collected in order even when a RemoteWorkStation stands between them.
    ASSERT_TRUE(readXml(subsystem, QStringLiteral("<SubSystem name=\"North\">"
                                                  "<WorkStation name=\"a\" isDeviceServer=\"true\"/>"
                                                  "<RemoteWorkStation name=\"r\"/>"
                                                  "<WorkStation name=\"b\"/>"
                                                  "</SubSystem>")));
    const auto& stations = std::as_const(subsystem).GetWorkStation();
    ASSERT_EQ(stations.size(), 2);
    EXPECT_EQ(stations[0].Getname(), QStringLiteral("a"));
    EXPECT_TRUE(stations[0].GetisDeviceServer());
    EXPECT_EQ(stations[1].Getname(), QStringLiteral("b"));
    // Item "b" has no isDeviceServer attribute, so that field stays unset.
    EXPECT_FALSE(stations[1].IsisDeviceServerSet());
    ASSERT_EQ(std::as_const(subsystem).GetRemoteWorkStation().size(), 1);
    EXPECT_TRUE(subsystem.IsWorkStationSet());
}

TEST(XmlRead, ReadingKeepsWhatTheDocumentLeavesOutAndTheLastScalarWins)
{
    orvex::JobManagement management;
    // Preset values show that a read merges: fields the document leaves out keep their values and
    // list items are appended after existing ones.
    management.SetCommonExeName(QStringLiteral("kept"));
    management.AppendAdditionalJobManagementDependency(QStringLiteral("old"));
    ASSERT_TRUE(
        readXml(management, QStringLiteral("<JobManagement>"
                                           "<AdditionalJobManagementDependency>new</AdditionalJobManagementDependency>"
                                           "<ResourceServer><ResourceFolder>f1</ResourceFolder></ResourceServer>"
                                           "<ResourceServer><ResourceServerPort>9</ResourceServerPort>"
                                           "<ResourceFolder>f2</ResourceFolder><ResourceFolder>f3</ResourceFolder>"
                                           "</ResourceServer>"
                                           "</JobManagement>")));
    EXPECT_EQ(management.GetCommonExeName(), QStringLiteral("kept"));
    EXPECT_EQ(std::as_const(management).GetAdditionalJobManagementDependency(),
              (QVector<QString>{QStringLiteral("old"), QStringLiteral("new")}));
    // A single child given twice is read twice into the same object.
    const orvex::ResourceServer& server = std::as_const(management).GetResourceServer();
    EXPECT_TRUE(management.IsResourceServerSet());
    // The second occurrence adds its port, and of three ResourceFolder values across both, the
    // last one, f3, wins.
    EXPECT_EQ(server.GetResourceFolder(), QStringLiteral("f3"));
    EXPECT_EQ(server.GetResourceServerPort(), 9);
    // A child the document never names stays unset.
    EXPECT_FALSE(management.IsAlarmWindowSet());
}

TEST(XmlRead, EveryElementReadCarriesTheReadersFlagAndLogger)
{
    auto logger = makeRecordingLogger();
    orvex::JobManagement management;
    management.SetLogger(logger);
    management.SetValidate(true);
    // A child that already exists, with a logger and flag of its own.
    auto stray = makeRecordingLogger();
    // The existing child's own logger and flag are replaced by the reader's during the read.
    management.GetActiveJobList().SetLogger(stray);
    management.GetActiveJobList().SetValidate(false);
    ASSERT_NO_THROW(
        readXml(management, QStringLiteral("<JobManagement>"
                                           "<ActiveJobList><AutoStart_ActiveJobList/></ActiveJobList>"
                                           "<JENJobManagement><JENJobManagemenTDummy/></JENJobManagement>"
                                           "<JENJobManagement><JENJobManagemenTDummy>1</JENJobManagemenTDummy>"
                                           "</JENJobManagement>"
                                           "<JENJobManagement/><JENJobManagement/><JENJobManagement/>"
                                           "</JobManagement>")));
    // Both empty booleans are reported through the reader's logger, at ERROR.
    EXPECT_EQ(
        logger->texts(VANTEL::ERROR),
        (QStringList{QStringLiteral("Please set a value or a default for the boolean 'AutoStart_ActiveJobList' in "
                                    "'ActiveJobList'."),
                     QStringLiteral("Please set a value or a default for the boolean 'JENJobManagemenTDummy' in "
                                    "'JENJobManagement'.")}));
    // Nothing reaches the child's previous logger.
    EXPECT_TRUE(nothingLogged(*stray));
    const orvex::JobManagement& read = management;
    EXPECT_TRUE(read.GetActiveJobList().GetValidate());
    EXPECT_EQ(read.GetActiveJobList().GetLogger(), logger);
    // AlarmWindow, absent from the document, also reports the reader's flag and logger.
    EXPECT_TRUE(read.GetAlarmWindow().GetValidate());
    EXPECT_EQ(read.GetAlarmWindow().GetLogger(), logger);
    ASSERT_EQ(read.GetJENJobManagement().size(), 5);
    for (const orvex::JENJobManagement& item : read.GetJENJobManagement()) {
        EXPECT_TRUE(item.GetValidate());
        EXPECT_EQ(item.GetLogger(), logger);
    }
}

TEST(XmlRead, ListItemWithoutDataIsRefusedWithValidationOnAndKeptWithItOff)
{
    // The first WorkStation has no name, so it is not completely defined.
    const QString xml = QStringLiteral("<SubSystem name=\"s\"><WorkStation/><WorkStation name=\"b\"/></SubSystem>");
    const QString message =
        QStringLiteral("SubSystem: Tried to append not completely defined or invalid item WorkStation.");
    {
        orvex::SubSystem subsystem;
        auto logger = makeRecordingLogger();
        subsystem.SetLogger(logger);
        ASSERT_TRUE(readXml(subsystem, xml));
        // With validation off, the incomplete item is kept next to "b" and a single warning is
        // logged.
        EXPECT_EQ(std::as_const(subsystem).GetWorkStation().size(), 2);
        EXPECT_EQ(logger->texts(VANTEL::WARNING), QStringList{message});
    }
    {
        orvex::SubSystem subsystem;
        subsystem.SetValidate(true);
        // With validation on, appending the first item throws, so the list stays empty and "b" is
        // never reached.
        EXPECT_THROW(readXml(subsystem, xml), VANTEL::IncompleteDefinitionException);
        EXPECT_TRUE(std::as_const(subsystem).GetWorkStation().isEmpty());
    }
}
