// Check: every field by its rule in set-bit order, children by their own
// Check, findings logged at ERROR with Check(true) and the first one thrown
// with Check(false).

#include <OrvexDataBinder.h>

#include "ElementProbe.h"
#include "RecordingLogger.h"
#include "Topology.h"

#include <gtest/gtest.h>

#include <utility>

using probe::Access;
using probe::ClassInfo;
using probe::Element;
using probe::FieldInfo;
using probe::FieldKind;

namespace {

// Runs Check(true) and returns the findings, which must all be errors.
QStringList findings(const Element& e)
{
    // A fresh logger per call keeps entries from earlier checks, or from the element's previous
    // logger, out of the returned list.
    auto logger = makeRecordingLogger();
    e.SetLogger(logger);
    // With true, Check reports its findings to the logger rather than throwing, so any exception
    // here is itself a failure.
    EXPECT_NO_THROW(e.Check(true));
    // Each entry must be at ERROR; an entry at another level fails the test and shows its text,
    // but its text is still returned.
    for (const RecordingLogger::Entry& entry : logger->entries)
        EXPECT_EQ(entry.level, VANTEL::ERROR) << entry.text.toStdString();
    return logger->texts();
}

// The message of the OutOfRangeException that Check() raises, or a null string.
QString firstFinding(const Element& e)
{
    // Only OutOfRangeException is caught, so any other exception leaves the helper and fails the
    // calling test.
    try {
        e.Check();
    } catch (const VANTEL::OutOfRangeException& x) {
        return x.GetMessage();
    }
    // No finding yields the null QString; this equals expected.value(0) when the expected list is
    // empty.
    return QString();
}

QString missing(const QString& object, const QString& field)
{
    // Same format as every finding, e.g. missing("Logging", "LoggingPort") gives "Logging: Please
    // set LoggingPort properly.".
    return QStringLiteral("%1: Please set %2 properly.").arg(object, field);
}

QVector<bool> flagsOf(const Element& e)
{
    QVector<bool> flags;
    // One set-bit per field index, so two elements' flags can be compared with a single equality.
    for (int i = 0; i < e.classInfo().fieldCount; ++i)
        flags << Access::flag(e, i);
    return flags;
}

} // namespace

TEST(Validation, DocumentedFindingsOfFreshElements)
{
    orvex::Logging logging;
    // Check() throws on the first finding, which is also the first entry of the Check(true) list
    // below.
    EXPECT_EQ(firstFinding(logging), QStringLiteral("Logging: Please set LoggerDataPath properly."));
    EXPECT_EQ(findings(logging), QStringList({QStringLiteral("Logging: Please set LoggerDataPath properly."),
                                              QStringLiteral("Logging: Please set LoggingPort properly."),
                                              QStringLiteral("Logging: Please set LoggingServer properly."),
                                              QStringLiteral("Logging: Please set MaximumLogSizeInMB properly."),
                                              QStringLiteral("Logging: Please set OverwriteLogger properly.")}));

    orvex::JobManagement management;
    // Findings raised by children carry the child's name rather than JobManagement's, in the order
    // the children are checked.
    EXPECT_EQ(findings(management),
              QStringList({QStringLiteral("ActiveJobList: Please set AutoStart_ActiveJobList properly."),
                           QStringLiteral("AlarmWindow: Please set AutoStart_AlarmWindow properly."),
                           QStringLiteral("JobEditorParts: Please set JobEditorForTirax properly."),
                           QStringLiteral("JobEditorParts: Please set JobEditorForKV930 properly."),
                           QStringLiteral("JobEditorParts: Please set JobEditorForGNXCTL properly."),
                           QStringLiteral("JobManager: Please set AutoStart_JobManager properly.")}));

    // Attributes come after the element fields.
    orvex::System system;
    // SystemWorkStation's missing name is reported before System's own missing name.
    EXPECT_EQ(findings(system), QStringList({QStringLiteral("SystemWorkStation: Please set name properly."),
                                             QStringLiteral("System: Please set name properly.")}));
    // Elements with no required field left unset produce an empty list; the temporaries bind to
    // the const reference.
    EXPECT_TRUE(findings(orvex::addons()).isEmpty());
    EXPECT_TRUE(findings(orvex::JENJobManagement()).isEmpty());
}

TEST(Validation, DocumentedFindingsAfterResetToDefault)
{
    // The required fields that have no schema default, in set-bit order.
    const struct
    {
        const char* element;
        QStringList missingFields;
    } cases[] = {
        {"Logging", {"LoggerDataPath", "LoggingPort", "LoggingServer"}},
        {"JobManagementCommon",
         {"EDMDataPath", "JobFolder", "JobProperties", "TemplateFolder", "TemplatesForGeneratedJobs"}},
        {"ResourceServer", {"ResourceFolder", "ResourceServerDependencies"}},
        {"Workstations", {"SdmOnEachWorkstation"}},
        {"SimulationCommon", {}},
        {"MassDataServerCommon", {}},
        {"MasterSlave", {}},
        {"MDCConfiguration", {}},
        {"OMBRELCommon", {}},
        {"PresentationSuiteCOM", {}},
        {"System_Locate", {}},
        {"JobStarter", {}},
    };
    // Each class is found by name, created fresh and reset to its schema defaults; its findings
    // must then be exactly the listed fields, in order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const QString name = QLatin1String(c.element);
        const ClassInfo* info = orvex::classByName(name);
        // ASSERT_NE returns from the whole test, so an unknown name also skips every case after
        // it.
        ASSERT_NE(info, nullptr);
        const auto e = probe::create(*info);
        e->ResetToDefault();
        QStringList expected;
        for (const QString& field : c.missingFields)
            expected << missing(name, field);
        EXPECT_EQ(findings(*e), expected);
        // For cases that list no field, expected.value(0) is a null QString, which firstFinding
        // returns when Check throws nothing.
        EXPECT_EQ(firstFinding(*e), expected.value(0));
    }
}

TEST(Validation, CompleteElementPassesAndCheckChangesNoFieldOrFlag)
{
    // Classes involving a choice are left out of this loop.
    probe::forEachClass(probe::Choices::LeftOut, [&](const ClassInfo* info) {
        const probe::TypedOps& ops = probe::typedOpsFor(*info);
        // Variant 0 stores empty, non-null texts: they are valid.
        for (int variant : {0, 1}) {
            auto e = probe::create(*info);
            probe::fill(*e, variant);
            // The copy taken before any check lets values and set-bits be compared afterwards, so
            // Check is shown to change neither.
            std::unique_ptr<Element> before(ops.copy(*e));
            EXPECT_TRUE(findings(*e).isEmpty());
            EXPECT_NO_THROW(e->Check());
            EXPECT_TRUE(ops.equal(*e, *before));
            EXPECT_EQ(flagsOf(*e), flagsOf(*before));
        }
    });
}

TEST(Validation, SetValueThatBreaksItsRuleIsReportedWhetherTheFieldIsRequiredOrNot)
{
    // Each field is broken one at a time on an otherwise complete element, so exactly one finding
    // is expected.
    for (const ClassInfo* info : orvex::allClasses()) {
        if (probe::involvesChoice(*info))
            continue; // choice elements have their own rules and tests
        for (int i = 0; i < info->fieldCount; ++i) {
            const FieldInfo& f = info->fields[i];
            SCOPED_TRACE((info->name + QLatin1Char('.') + f.name).toStdString());
            auto e = probe::create(*info);
            probe::fill(*e, 1);
            // A null text breaks a string rule, and an enum index equal to the key count is one
            // past the last key; fields of other kinds are skipped.
            if (f.kind == FieldKind::String)
                Access::writeString(*e, i, QString());
            else if (f.kind == FieldKind::Enum)
                Access::writeEnum(*e, i, qint8(f.enumeration->keys.size()));
            else
                continue;
            // The message names the field by its xmlName, not by its member name.
            EXPECT_EQ(findings(*e), QStringList{missing(info->name, f.xmlName)});
            EXPECT_EQ(firstFinding(*e), missing(info->name, f.xmlName));
        }
    }
    // An optional field that is not set is not judged.
    orvex::JobManagementCommon common;
    probe::fill(common, 0);
    // Resetting clears the set-bit, so this optional field is not judged while the rest of the
    // element stays filled.
    common.ResetTiraxFirmware();
    EXPECT_TRUE(findings(common).isEmpty());
    // Storing the invalid value sets the bit again, so the field is judged and reported.
    common.SetTiraxFirmware(common.GetInvalidTiraxFirmware());
    EXPECT_EQ(findings(common), QStringList{QStringLiteral("JobManagementCommon: Please set TiraxFirmware properly.")});
}

TEST(Validation, StringListReportsEveryNullItemOnceUnderTheListName)
{
    orvex::JobManagement management;
    probe::fill(management, 0);
    // The two null items are findings; "A" and the empty but non-null text are valid.
    management.SetAdditionalJobManagementDependency({QStringLiteral("A"), QString(), QStringLiteral(""), QString()});
    const QString message = QStringLiteral("JobManagement: Please set AdditionalJobManagementDependency properly.");
    // Each null item is reported separately under the list's name, so the same message appears
    // twice.
    EXPECT_EQ(findings(management), QStringList({message, message}));
    EXPECT_EQ(firstFinding(management), message);
}

TEST(Validation, ListItemsAreCheckedInListOrderEachUnderItsOwnName)
{
    orvex::System system;
    system.Setname(QStringLiteral("sys"));
    system.GetSystemWorkStation().Setname(QStringLiteral("main"));

    orvex::SubSystem unnamed;
    // The unnamed subsystem holds a nameless WorkStation, a nameless RemoteWorkStation and the
    // named "ws" item, which adds nothing.
    unnamed.AppendWorkStation(orvex::WorkStation());
    unnamed.AppendRemoteWorkStation(orvex::RemoteWorkStation());
    unnamed.AppendWorkStation(topology::workStation(QStringLiteral("ws")));
    const orvex::SubSystem second = topology::subSystem(QStringLiteral("b"), {orvex::WorkStation()});
    system.AppendSubSystem(unnamed);
    system.AppendSubSystem(second);

    // Each item reports in append order before its owning SubSystem reports its own missing name;
    // the second subsystem "b" adds one more WorkStation finding.
    EXPECT_EQ(findings(system), QStringList({QStringLiteral("WorkStation: Please set name properly."),
                                             QStringLiteral("RemoteWorkStation: Please set name properly."),
                                             QStringLiteral("SubSystem: Please set name properly."),
                                             QStringLiteral("WorkStation: Please set name properly.")}));
    // The first finding comes from the first item of the first subsystem, not from System itself.
    EXPECT_EQ(firstFinding(system), QStringLiteral("WorkStation: Please set name properly."));

    // A subsystem without workstations passes as long as it has a name.
    orvex::SubSystem empty;
    empty.Setname(QStringLiteral("e"));
    EXPECT_TRUE(findings(empty).isEmpty());
}

TEST(Validation, CheckFirstBringsTheFlagAndLoggerOfTheWholeSubtreeInLine)
{
    auto logger = makeRecordingLogger();
    // One logger is shared by every class, so the final comparison checks it by identity.
    probe::forEachClass(probe::Choices::LeftOut, [&](const ClassInfo* info) {
        auto e = probe::create(*info);
        e->SetValidate(true);
        e->SetLogger(logger);
        // Items appended and children replaced from here on arrive without them.
        probe::fill(*e, 0);
        // Check(true) hands the validate flag and logger down to every element in the subtree,
        // including those that fill attached after they were set.
        e->Check(true);
        EXPECT_TRUE(probe::everyElementCarries(*e, true, logger));
    });
}

TEST(Validation, FrameWithDefaultedPartsPassesAndASetToReportAddsItsFolder)
{
    orvex::Frame frame;
    // Resetting both required parts to their defaults is enough for the frame to pass.
    frame.GetAdministration().ResetToDefault();
    frame.GetUserInterface().ResetToDefault();
    EXPECT_TRUE(findings(frame).isEmpty());

    orvex::ToReport report;
    report.ResetToDefault();
    // A ToReport reset to its defaults still lacks Folder, so the frame gains one finding under
    // ToReport's name.
    frame.SetToReport(report);
    EXPECT_EQ(findings(frame), QStringList{QStringLiteral("ToReport: Please set Folder properly.")});
    EXPECT_EQ(firstFinding(frame), QStringLiteral("ToReport: Please set Folder properly."));

    // A required child that was never set is checked under its own name.
    orvex::Frame bare;
    // Administration's two missing fields are reported before UserInterface's, each under the
    // child's own name.
    EXPECT_EQ(findings(bare), QStringList({QStringLiteral("Administration: Please set MapViewPort properly."),
                                           QStringLiteral("Administration: Please set MyIPAddress properly."),
                                           QStringLiteral("UserInterface: Please set Branding properly.")}));
}
