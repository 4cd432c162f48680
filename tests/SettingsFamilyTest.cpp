// The shared settings under Basic, the document root with its containers, the
// workstation frame and the login settings.

#include <OrvexDataBinder.h>

#include "Forms.h"
#include "RecordingLogger.h"

#include <QBuffer>
#include <QDataStream>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList checkLog(const VANTEL::IVTObject& element)
{
    auto logger = makeRecordingLogger();
    element.SetLogger(logger);
    element.Check(true);
    element.SetLogger(nullptr);
    return logger->texts();
}

} // namespace

// Both string lists of the schema: items in list order, one element each, no
// wrapper, an empty item kept; a null item refused by the append check and
// reported once by Check.
TEST(SettingsFamily, StringListsKeepItemOrderAndReportEachNullItem)
{
    struct Case
    {
        const char* owner;
        const char* field;
        std::function<std::unique_ptr<VANTEL::IVTObject>()> make;
        std::function<QVector<QString>&(VANTEL::IVTObject&)> list;
        std::function<void(VANTEL::IVTObject&, const QString&)> append;
    };
    const Case cases[] = {
        {"CfgServerCommon", "RunCommand",
         [] {
             auto e = std::make_unique<orvex::CfgServerCommon>();
             e->ResetToDefault();
             return std::unique_ptr<VANTEL::IVTObject>(std::move(e));
         },
         [](VANTEL::IVTObject& e) -> QVector<QString>& {
             return static_cast<orvex::CfgServerCommon&>(e).GetRunCommand();
         },
         [](VANTEL::IVTObject& e, const QString& item) {
             static_cast<orvex::CfgServerCommon&>(e).AppendRunCommand(item);
         }},
        {"JobManagement", "AdditionalJobManagementDependency",
         [] {
             auto e = std::make_unique<orvex::JobManagement>();
             // JobManagement gets its children's AutoStart flags and the editor-parts defaults so
             // that Check has nothing to report before the list is touched.
             e->GetActiveJobList().SetAutoStart_ActiveJobList(true);
             e->GetAlarmWindow().SetAutoStart_AlarmWindow(true);
             e->GetJobEditorParts().ResetToDefault();
             e->GetJobManager().SetAutoStart_JobManager(true);
             return std::unique_ptr<VANTEL::IVTObject>(std::move(e));
         },
         [](VANTEL::IVTObject& e) -> QVector<QString>& {
             return static_cast<orvex::JobManagement&>(e).GetAdditionalJobManagementDependency();
         },
         [](VANTEL::IVTObject& e, const QString& item) {
             static_cast<orvex::JobManagement&>(e).AppendAdditionalJobManagementDependency(item);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        const QString field = QLatin1String(c.field);
        const QString owner = QLatin1String(c.owner);
        auto element = c.make();
        EXPECT_TRUE(checkLog(*element).isEmpty());
        EXPECT_FALSE(xmlOf(*element).contains(field)) << "an empty list writes no element";

        // These appends run with validation off. The middle item is an empty but non-null text,
        // which is accepted and must survive as its own element.
        c.append(*element, QStringLiteral("A"));
        c.append(*element, QString(QLatin1String("")));
        c.append(*element, QStringLiteral("B"));
        const QString xml = xmlOf(*element);
        // Each item is a sibling element with no wrapper. Both spellings of the empty middle item
        // are accepted because the writer may close an empty element as <X/>.
        EXPECT_TRUE(xml.contains(QStringLiteral("<%1>A</%1><%1></%1><%1>B</%1>").arg(field)) ||
                    xml.contains(QStringLiteral("<%1>A</%1><%1/><%1>B</%1>").arg(field)))
            << qPrintable(xml);
        auto read = c.make();
        ASSERT_TRUE(read->SetXmlString(xml));
        // QString compares null and empty texts as equal, so this checks item order and values,
        // not whether the empty item came back null.
        EXPECT_EQ(c.list(*read), (QVector<QString>{QStringLiteral("A"), QString(), QStringLiteral("B")}));

        // A null item: one Check report per null item, under the list's name.
        c.list(*element).insert(1, QString());
        EXPECT_EQ(checkLog(*element), QStringList{owner + QStringLiteral(": Please set %1 properly.").arg(field)});

        const QString refused =
            owner + QStringLiteral(": Tried to append not completely defined or invalid item %1.").arg(field);
        auto logger = makeRecordingLogger();
        element->SetLogger(logger);
        // With validation on, appending a null item throws IncompleteDefinitionException carrying
        // the same text, and the list stays at 4 items.
        element->SetValidate(true);
        try {
            c.append(*element, QString());
            ADD_FAILURE() << "no exception";
        } catch (const VANTEL::IncompleteDefinitionException& e) {
            EXPECT_EQ(e.GetMessage(), refused);
        }
        EXPECT_EQ(c.list(*element).size(), 4);
        // With validation off, the same append goes through (size 5) and the refusal text is only
        // logged as a warning.
        element->SetValidate(false);
        logger->clear();
        c.append(*element, QString());
        EXPECT_EQ(c.list(*element).size(), 5);
        EXPECT_EQ(logger->texts(VANTEL::WARNING), QStringList{refused});
    }
}

TEST(SettingsFamily, OptionalEnumerationIsJudgedOnlyWhenSet)
{
    orvex::JobManagementCommon jobs;
    jobs.ResetToDefault();
    // The five text fields are set through member-function pointers so that the element has data
    // and Check has nothing to report except, possibly, TiraxFirmware.
    for (auto set : {&orvex::JobManagementCommon::SetEDMDataPath, &orvex::JobManagementCommon::SetJobFolder,
                     &orvex::JobManagementCommon::SetJobProperties, &orvex::JobManagementCommon::SetTemplateFolder,
                     &orvex::JobManagementCommon::SetTemplatesForGeneratedJobs})
        (jobs.*set)(QStringLiteral("x"));
    EXPECT_FALSE(jobs.IsTiraxFirmwareSet());
    // An unset enumeration reads back as 255 when taken as quint8. While unset it is neither
    // judged by Check nor written.
    EXPECT_EQ(quint8(jobs.GetTiraxFirmware()), 255);
    EXPECT_TRUE(jobs.HasData());
    EXPECT_TRUE(checkLog(jobs).isEmpty());
    EXPECT_FALSE(xmlOf(jobs).contains(QStringLiteral("TiraxFirmware")));

    // Setting that same raw value explicitly marks the field set, and Check then reports it as
    // improper; a set field is judged even though an unset one with the same value is not.
    jobs.SetTiraxFirmware(orvex::JobManagementCommon::TiraxFirmware(qint8(255)));
    EXPECT_EQ(checkLog(jobs), QStringList{QStringLiteral("JobManagementCommon: Please set TiraxFirmware properly.")});
    jobs.SetTiraxFirmware(orvex::JobManagementCommon::TiraxFirmware_5_4x);
    EXPECT_TRUE(checkLog(jobs).isEmpty());
    // A valid key is written as its key text, here 5.4x.
    EXPECT_TRUE(xmlOf(jobs).contains(QStringLiteral("<TiraxFirmware>5.4x</TiraxFirmware>")));
}

TEST(SettingsFamily, OptionalFieldsWithADefaultAreWrittenOnlyOnceSet)
{
    orvex::CfgServerCommon server;
    // A fresh element has no value for NetUseSynchTimeOut and writes nothing for it. After
    // ResetToDefault the default 0 is set and written.
    EXPECT_FALSE(xmlOf(server).contains(QStringLiteral("NetUseSynchTimeOut")));
    server.ResetToDefault();
    EXPECT_TRUE(xmlOf(server).contains(QStringLiteral("<NetUseSynchTimeOut>0</NetUseSynchTimeOut>")));

    orvex::UserInterface ui;
    ui.ResetToDefault();
    // ResetToDefault sets both Branding and Font. The & in the branding text is escaped as &amp;.
    EXPECT_EQ(xmlOf(ui),
              QStringLiteral("<UserInterface><Branding>K&amp;M</Branding><Font>Arial Narrow</Font></UserInterface>"));
    // Reset removes Font but leaves Branding, so the two fields are not cleared alike.
    ui.Reset();
    EXPECT_EQ(xmlOf(ui), QStringLiteral("<UserInterface><Branding>K&amp;M</Branding></UserInterface>"));
}

TEST(SettingsFamily, AvailableResourcesWithoutDataIsWrittenEmptyOnlyWithoutValidation)
{
    auto logger = makeRecordingLogger();
    orvex::AvailableResources resources;
    resources.SetLogger(logger);
    // Without validation, an element whose required child has no data is still written, as an
    // empty element, plus one warning that names the child and its parent.
    EXPECT_EQ(xmlOf(resources), QStringLiteral("<AvailableResources/>"));
    EXPECT_EQ(
        logger->texts(VANTEL::WARNING),
        QStringList{QStringLiteral("Parameters for GlobalResources are not set properly in 'AvailableResources'.")});

    resources.ResetToDefault();
    resources.GetGlobalResources().ResetToDefault();
    logger->clear();
    // Once both the element and its child have defaults, Check(true) logs nothing, and with
    // validation on the full content is written.
    resources.Check(true);
    EXPECT_TRUE(nothingLogged(*logger));
    resources.SetValidate(true);
    EXPECT_TRUE(xmlOf(resources).startsWith(QStringLiteral("<AvailableResources><ActivityGeneration>true<")));

    // ResetToDefault does not reach into the child: it gets a new, empty one.
    resources.ResetToDefault();
    try {
        // The new empty child fails Check(). The exception text is prefixed with the child's
        // class, GlobalResources, not its parent's.
        resources.Check();
        ADD_FAILURE() << "no exception";
    } catch (const VANTEL::OutOfRangeException& e) {
        EXPECT_EQ(e.GetMessage(), QStringLiteral("GlobalResources: Please set ExciterHF properly."));
    }
}

TEST(SettingsFamily, RootVersionAttributeIsOnTheStartTagOnlyWhenSetAndFirstInTheRecord)
{
    orvex::MachineConfiguration root;
    root.ResetToDefault();
    EXPECT_TRUE(xmlOf(root).startsWith(QStringLiteral("<MachineConfiguration><CfgSorvelXmlPath>")));
    // Bytes 4 to 7 of the record are the tag of its first entry. They change once version is set,
    // because the attribute then becomes the first entry.
    EXPECT_EQ(recordOf(root).mid(4, 4).toHex(), QByteArray("208eaa28"));
    root.Setversion(QStringLiteral("3"));
    EXPECT_TRUE(xmlOf(root).startsWith(QStringLiteral("<MachineConfiguration version=\"3\"><CfgSorvelXmlPath>")));
    EXPECT_EQ(recordOf(root).mid(4, 4).toHex(), QByteArray("49d9012a"));

    orvex::MachineConfiguration read;
    // The version attribute is read first and the later <version> child element overwrites it, so
    // 4 wins over 3.
    ASSERT_TRUE(read.SetXmlString(
        QStringLiteral("<MachineConfiguration version=\"3\"><version>4</version></MachineConfiguration>")));
    EXPECT_EQ(read.Getversion(), QStringLiteral("4"));
}

TEST(SettingsFamily, ContainersWithoutRequiredFieldsAreWrittenEmptyUnderValidation)
{
    orvex::Applications applications;
    // Even with validation on, an Applications element without data is written as an empty element
    // rather than refused.
    applications.SetValidate(true);
    EXPECT_EQ(xmlOf(applications), QStringLiteral("<Applications/>"));
    orvex::MachineConfiguration root;
    // Calling the getter is enough to make the root write the child, as <Applications/>.
    root.GetApplications(); // marks it set
    EXPECT_TRUE(root.IsApplicationsSet());
    EXPECT_TRUE(xmlOf(root).contains(QStringLiteral("<Applications/>")));
}

TEST(SettingsFamily, FramePassesCheckWithDefaultedChildrenAndReportsAnUnsetReportFolder)
{
    orvex::Frame frame;
    // Defaults for Administration and UserInterface are all Frame needs to pass Check and to have
    // data.
    frame.GetAdministration().ResetToDefault();
    frame.GetUserInterface().ResetToDefault();
    EXPECT_TRUE(checkLog(frame).isEmpty());
    EXPECT_TRUE(frame.HasData());

    frame.GetToReport().ResetToDefault();
    // ToReport's defaults leave Folder unset. The report names ToReport, the child, not Frame.
    EXPECT_EQ(checkLog(frame), QStringList{QStringLiteral("ToReport: Please set Folder properly.")});

    // A required child that exists but lacks a required field gives its parent no data.
    frame.ResetToReport();
    frame.GetAdministration().SetMyIPAddress(QString());
    EXPECT_FALSE(frame.HasData());
}

TEST(SettingsFamily, LoginApplicationCredentialsAreEmptyTextsAfterResetToDefault)
{
    orvex::LoginApplication login;
    EXPECT_FALSE(xmlOf(login).contains(QStringLiteral("AutoLoginPassword")));
    login.ResetToDefault();
    // ResetToDefault sets the credentials to empty texts, which are written as empty elements, and
    // sets LoginPort to 8000.
    EXPECT_EQ(xmlOf(login), QStringLiteral("<LoginApplication><AutoLoginPassword></AutoLoginPassword>"
                                           "<AutoLoginUser></AutoLoginUser><LoginPort>8000</LoginPort>"
                                           "</LoginApplication>"));
    // AutoStart_Login gets no default from ResetToDefault, so Check still reports it.
    EXPECT_EQ(checkLog(login), QStringList{QStringLiteral("LoginApplication: Please set AutoStart_Login properly.")});
}
