// Field accessors: what each kind's getters and setters store, which setters
// and appenders test their value, and how a failed test is reported (thrown
// with the validation flag on, logged as a warning with the value kept with it
// off).

#include <OrvexDataBinder.h>

#include "ElementProbe.h"
#include "RecordingLogger.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

using probe::Access;
using probe::ClassInfo;
using probe::Element;
using probe::FieldInfo;
using probe::FieldKind;

namespace {

// The label "Class.Field" that SCOPED_TRACE attaches to each failure inside the loops over every
// class and field.
std::string where(const ClassInfo& info, int field)
{
    return (info.name + QLatin1Char('.') + info.fields[field].name).toStdString();
}

// Writes each of `values` through `write` and finds it held by the field.
template <class T>
void expectStored(Element& e, int field, void (*write)(Element&, int, T), std::initializer_list<T> values)
{
    // The values go one after another into the same field, so each check sees the value just
    // written over the previous one, not a reset field.
    for (T v : values) {
        write(e, field, v);
        EXPECT_EQ(probe::held<T>(e, field), v);
    }
}

// Builds the member name used in the enumeration message: "TiraxFirmware" gives "m_tiraxFirmware",
// as checked below. Only the first letter is lowered.
QString memberName(const QString& field)
{
    return QStringLiteral("m_") + field.left(1).toLower() + field.mid(1);
}

// Runs `call` and returns the message of the exception of type E it raised,
// or a null string when it raised none.
template <class E, class Call> QString raisedMessage(Call call)
{
    // An exception of any other type passes through and fails the test. No exception at all yields
    // the null string, which never equals a message.
    try {
        call();
    } catch (const E& e) {
        return e.GetMessage();
    }
    return QString();
}

} // namespace

// This runs for every string field of every class. With validation off, a null text is stored, the
// field is marked and exactly one warning naming the setter is logged. With it on, the setter
// throws the same text and leaves the field as it was: unset at first, and later still "before".
TEST(Accessor, NullStringToAStringSetterWarnsAndStoresWithValidationOffAndThrowsWithItOn)
{
    for (const ClassInfo* info : orvex::allClasses()) {
        for (int i = 0; i < info->fieldCount; ++i) {
            if (info->fields[i].kind != FieldKind::String)
                continue;
            SCOPED_TRACE(where(*info, i));
            const QString message =
                QStringLiteral("%1: Please set %2 properly (origin: Setter).").arg(info->name, info->fields[i].name);
            auto logger = makeRecordingLogger();

            auto off = probe::create(*info);
            off->SetLogger(logger);
            Access::writeString(*off, i, QString());
            EXPECT_TRUE(Access::flag(*off, i));
            EXPECT_TRUE(probe::held<QString>(*off, i).isNull());
            ASSERT_EQ(logger->entries.size(), 1u);
            EXPECT_EQ(logger->entries[0].level, VANTEL::WARNING);
            EXPECT_EQ(logger->entries[0].text, message);

            auto on = probe::create(*info);
            on->SetValidate(true);
            EXPECT_EQ(raisedMessage<VANTEL::OutOfRangeException>([&] { Access::writeString(*on, i, QString()); }),
                      message);
            EXPECT_FALSE(Access::flag(*on, i));
            EXPECT_TRUE(probe::holdsUnsetValue(*on, i));
            Access::writeString(*on, i, QStringLiteral("before"));
            EXPECT_EQ(raisedMessage<VANTEL::OutOfRangeException>([&] { Access::writeString(*on, i, QString()); }),
                      message);
            EXPECT_EQ(probe::held<QString>(*on, i), QStringLiteral("before"));

            // The empty text is not null: it passes.
            logger->clear();
            // The logger is cleared and only now attached to `on`, so the empty text must pass
            // without any report.
            on->SetLogger(logger);
            Access::writeString(*on, i, QStringLiteral(""));
            EXPECT_FALSE(probe::held<QString>(*on, i).isNull());
            EXPECT_TRUE(nothingLogged(*logger));
        }
    }

    // A concrete setter follows the same rule: with validation off, the null server is kept,
    // counts as set and reads back null.
    orvex::Logging logging;
    auto logger = makeRecordingLogger();
    logging.SetLogger(logger);
    logging.SetLoggingServer(QString());
    EXPECT_TRUE(logging.IsLoggingServerSet());
    EXPECT_TRUE(logging.GetLoggingServer().isNull());
    EXPECT_EQ(logger->texts(VANTEL::WARNING),
              QStringList{QStringLiteral("Logging: Please set LoggingServer properly (origin: Setter).")});
}

// Each case writes a value with no key into field 0 or 2 of JobManagementCommon, including
// negative values through the qint8 storage. The report text is fixed and names the member rather
// than the field, so it is built with memberName.
TEST(Accessor, EnumSetterReportsAValueWithoutKeyByItsFixedText)
{
    struct Case
    {
        int field;
        qint8 value;
    };
    const QVector<Case> cases{{0, 2}, {0, -1}, {0, 127}, {2, 3}, {2, -1}};
    for (const Case& c : cases) {
        // A fresh element per case, so the one-entry log check sees only this case's warning.
        orvex::JobManagementCommon off;
        const QString name = off.classInfo().fields[c.field].name;
        SCOPED_TRACE(name.toStdString() + " = " + std::to_string(c.value));
        const QString message =
            QStringLiteral("enum is not valid (classname=JobManagementCommon,membername=%1)").arg(memberName(name));
        auto logger = makeRecordingLogger();
        off.SetLogger(logger);
        Access::writeEnum(off, c.field, c.value);
        EXPECT_TRUE(Access::flag(off, c.field));
        EXPECT_EQ(probe::held<qint8>(off, c.field), c.value);
        ASSERT_EQ(logger->entries.size(), 1u);
        EXPECT_EQ(logger->entries[0].level, VANTEL::WARNING);
        EXPECT_EQ(logger->entries[0].text, message);

        orvex::JobManagementCommon on;
        on.SetValidate(true);
        EXPECT_EQ(raisedMessage<VANTEL::OutOfRangeException>([&] { Access::writeEnum(on, c.field, c.value); }),
                  message);
        EXPECT_FALSE(Access::flag(on, c.field));
        EXPECT_TRUE(probe::holdsUnsetValue(on, c.field));
    }
    EXPECT_EQ(memberName(QStringLiteral("TiraxFirmware")), QStringLiteral("m_tiraxFirmware"));

    // Every key is accepted, also with validation on.
    orvex::JobManagementCommon typed;
    // The typed setters take every key. The value from GetInvalidTiraxFirmware is refused by
    // throwing, and the previous key stays.
    typed.SetValidate(true);
    typed.SetTiraxFirmware(orvex::JobManagementCommon::TiraxFirmware_5_4x);
    typed.SetBinaryAutoRecordingType(orvex::JobManagementCommon::BinaryAutoRecordingType_Both);
    EXPECT_EQ(typed.GetTiraxFirmware(), orvex::JobManagementCommon::TiraxFirmware_5_4x);
    EXPECT_EQ(typed.GetBinaryAutoRecordingType(), orvex::JobManagementCommon::BinaryAutoRecordingType_Both);
    EXPECT_TRUE(typed.IsTiraxFirmwareSet());
    EXPECT_THROW(typed.SetTiraxFirmware(typed.GetInvalidTiraxFirmware()), VANTEL::OutOfRangeException);
    EXPECT_EQ(typed.GetTiraxFirmware(), orvex::JobManagementCommon::TiraxFirmware_5_4x);
}

// One logger is shared by all classes and fields, so nothingLogged in each pass also checks that
// no earlier pass logged. Ranged numbers, strings and enumerations are skipped by `continue`,
// which also skips the two checks at the end.
TEST(Accessor, SettersWithoutARuleStoreEveryValueWithoutReportEvenWithValidationOn)
{
    auto logger = makeRecordingLogger();
    for (const ClassInfo* info : orvex::allClasses()) {
        for (int i = 0; i < info->fieldCount; ++i) {
            const FieldInfo& f = info->fields[i];
            SCOPED_TRACE(where(*info, i));
            auto e = probe::create(*info);
            e->SetValidate(true);
            e->SetLogger(logger);
            switch (f.kind) {
            case FieldKind::Bool:
                expectStored<bool>(*e, i, &Access::writeBool, {true, false});
                break;
            case FieldKind::Int:
                if (f.ranged)
                    continue;
                expectStored<int>(*e, i, &Access::writeInt,
                                  {std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::max()});
                break;
            case FieldKind::UInt:
                if (f.ranged)
                    continue;
                expectStored<uint>(*e, i, &Access::writeUInt, {std::numeric_limits<uint>::max()});
                break;
            case FieldKind::Element:
                // A child without data is stored as it is.
                Access::writeChild(*e, i, *probe::create(f.childClass()));
                break;
            case FieldKind::StringList:
                // The list is filled directly rather than through an appender, so a null item
                // reaches the field untested. The same holds for the element list below.
                Access::marked(*e, i);
                probe::texts(*e, i) = {QString()};
                break;
            case FieldKind::ElementList: {
                Access::marked(*e, i);
                f.listOps->append(Access::address(*e, i), *probe::create(f.childClass()));
                break;
            }
            default:
                continue;
            }
            EXPECT_TRUE(Access::flag(*e, i));
            EXPECT_TRUE(nothingLogged(*logger));
        }
    }
}

// Const getters create the record, so the element counts as initialised, but they mark no field.
// The non-const getters then mark each field without changing its value.
TEST(Accessor, NonConstGetterOfChildListOrStringListMarksTheFieldAndConstGetterDoesNot)
{
    orvex::JobManagement management;
    std::as_const(management).GetActiveJobList();
    std::as_const(management).GetJENJobManagement();
    std::as_const(management).GetAdditionalJobManagementDependency();
    EXPECT_TRUE(management.IsInitialized());
    EXPECT_FALSE(management.IsActiveJobListSet());
    EXPECT_FALSE(management.IsJENJobManagementSet());
    EXPECT_FALSE(management.IsAdditionalJobManagementDependencySet());

    management.GetActiveJobList();
    management.GetJENJobManagement();
    management.GetAdditionalJobManagementDependency();
    EXPECT_TRUE(management.IsActiveJobListSet());
    EXPECT_TRUE(management.IsJENJobManagementSet());
    EXPECT_TRUE(management.IsAdditionalJobManagementDependencySet());
    // Nothing was changed: the child still has no data and the lists are empty.
    EXPECT_FALSE(management.GetActiveJobList().IsInitialized());
    EXPECT_TRUE(management.GetJENJobManagement().isEmpty());

    orvex::SubSystem subSystem;
    // Setting an empty list still marks the field, while the neighbouring list stays unset.
    subSystem.SetWorkStation({});
    EXPECT_TRUE(subSystem.IsWorkStationSet());
    EXPECT_FALSE(subSystem.IsRemoteWorkStationSet());
}

// For each field, a reset on a fresh element must not create a record. On an element filled by
// probe::fill, every other field must stay marked, which requires fill to set all fields.
TEST(Accessor, ResetOfAFieldRestoresItsUnsetValueAndCreatesNoRecord)
{
    for (const ClassInfo* info : orvex::allClasses()) {
        for (int i = 0; i < info->fieldCount; ++i) {
            SCOPED_TRACE(where(*info, i));
            auto fresh = probe::create(*info);
            Access::reset(*fresh, i);
            EXPECT_FALSE(fresh->IsInitialized());

            auto e = probe::create(*info);
            probe::fill(*e, 1);
            Access::reset(*e, i);
            EXPECT_FALSE(Access::flag(*e, i));
            EXPECT_TRUE(probe::holdsUnsetValue(*e, i));
            for (int j = 0; j < info->fieldCount; ++j) {
                if (j != i) {
                    EXPECT_TRUE(Access::flag(*e, j)) << info->fields[j].name.toStdString();
                }
            }
        }
    }
    // The reset brings back the default of 40 rather than the 7 set before.
    orvex::Logging logging;
    logging.SetMaximumLogSizeInMB(7);
    logging.ResetMaximumLogSizeInMB();
    EXPECT_EQ(logging.GetMaximumLogSizeInMB(), 40);
    EXPECT_FALSE(logging.IsMaximumLogSizeInMBSet());
}

// The setter copies the child's values but not its flag and logger. The stored copy takes the
// frame's logger and the frame's validation flag, which is off at this point.
TEST(Accessor, ChildSetterStoresTheValueButTheStoredChildKeepsItsOwnFlagAndLogger)
{
    auto frameLogger = makeRecordingLogger();
    auto childLogger = makeRecordingLogger();
    orvex::Frame frame;
    frame.SetLogger(frameLogger);

    orvex::ToReport report;
    report.SetValidate(true);
    report.SetLogger(childLogger);
    report.SetFolder(QStringLiteral("reports"));
    frame.SetToReport(report);

    EXPECT_TRUE(frame.IsToReportSet());
    const orvex::ToReport& stored = std::as_const(frame).GetToReport();
    EXPECT_EQ(stored.GetFolder(), QStringLiteral("reports"));
    EXPECT_FALSE(stored.GetValidate());
    EXPECT_EQ(stored.GetLogger(), frameLogger);

    // The two stay independent in both directions.
    report.SetFolder(QStringLiteral("changed"));
    EXPECT_EQ(std::as_const(frame).GetToReport().GetFolder(), QStringLiteral("reports"));
    frame.GetToReport().SetFolder(QStringLiteral("inFrame"));
    EXPECT_EQ(report.GetFolder(), QStringLiteral("changed"));

    // Nothing is tested: a child without data is stored, also with validation on.
    frame.SetValidate(true);
    // With validation turned on afterwards, the setter still lets a child without data in, and
    // nothing is logged on either logger.
    frame.SetAdministration(orvex::Administration());
    EXPECT_TRUE(frame.IsAdministrationSet());
    EXPECT_TRUE(nothingLogged(*frameLogger));
    EXPECT_TRUE(nothingLogged(*childLogger));
}

// For each element list, `complete` is filled with values and `incomplete` is left empty. With
// validation on, the empty item is refused both into an empty list and after a good item, leaving
// the list at size 0 and then 1. With it off, the item is stored and a warning is logged.
TEST(Accessor, AppendOfAnItemWithoutDataIsRefusedWithValidationOnAndWarnedWithItOff)
{
    for (const ClassInfo* info : orvex::allClasses()) {
        for (int i = 0; i < info->fieldCount; ++i) {
            const FieldInfo& f = info->fields[i];
            if (f.kind != FieldKind::ElementList)
                continue;
            SCOPED_TRACE(where(*info, i));
            const QString message = QStringLiteral("%1: Tried to append not completely defined or invalid item %2.")
                                        .arg(info->name, f.childClass().name);
            auto logger = makeRecordingLogger();
            auto complete = probe::create(f.childClass());
            probe::fill(*complete, 0);
            auto incomplete = probe::create(f.childClass());

            auto on = probe::create(*info);
            on->SetValidate(true);
            on->SetLogger(logger);
            EXPECT_EQ(
                raisedMessage<VANTEL::IncompleteDefinitionException>([&] { Access::append(*on, i, *incomplete); }),
                message);
            EXPECT_FALSE(Access::flag(*on, i));
            EXPECT_EQ(probe::listSize(*on, i), 0);
            Access::append(*on, i, *complete);
            EXPECT_EQ(
                raisedMessage<VANTEL::IncompleteDefinitionException>([&] { Access::append(*on, i, *incomplete); }),
                message);
            EXPECT_EQ(probe::listSize(*on, i), 1);

            // The stored item is a copy of the complete one.
            const probe::TypedOps& itemOps = probe::typedOpsFor(f.childClass());
            EXPECT_TRUE(itemOps.equal(probe::listItem(*on, i, 0), *complete));
            // Refilling the source must not reach the stored item, which shows that the append
            // copied it. This relies on fill with 1 giving other values than fill with 0.
            probe::fill(*complete, 1);
            EXPECT_FALSE(itemOps.equal(probe::listItem(*on, i, 0), *complete));

            logger->clear();
            auto off = probe::create(*info);
            off->SetLogger(logger);
            Access::append(*off, i, *incomplete);
            EXPECT_TRUE(Access::flag(*off, i));
            EXPECT_EQ(probe::listSize(*off, i), 1);
            ASSERT_EQ(logger->entries.size(), 1u);
            EXPECT_EQ(logger->entries[0].level, VANTEL::WARNING);
            EXPECT_EQ(logger->entries[0].text, message);
        }
    }
}

// A null name and a workstation with only isDeviceServer set both count as incomplete. An empty
// but non-null name is enough for the append to succeed.
TEST(Accessor, AppendOfAWorkStationWithoutOrWithNullNameIsIncomplete)
{
    orvex::WorkStation nullName;
    nullName.Setname(QString());
    orvex::WorkStation deviceServerOnly;
    deviceServerOnly.SetisDeviceServer(true);
    for (const orvex::WorkStation& item : {nullName, deviceServerOnly}) {
        orvex::SubSystem subSystem;
        subSystem.SetValidate(true);
        EXPECT_THROW(subSystem.AppendWorkStation(item), VANTEL::IncompleteDefinitionException);
        EXPECT_TRUE(std::as_const(subSystem).GetWorkStation().isEmpty());
    }
    orvex::WorkStation named;
    named.Setname(QStringLiteral(""));
    orvex::SubSystem subSystem;
    subSystem.SetValidate(true);
    subSystem.AppendWorkStation(named);
    EXPECT_EQ(std::as_const(subSystem).GetWorkStation().size(), 1);
}

// With validation on, the empty text and "B" are appended and the null text is refused, leaving
// the list as it was. With it off, the null text is stored, the field is marked and one warning is
// logged.
TEST(Accessor, AppendOfANullTextToAStringListIsRefusedWithValidationOnAndWarnedWithItOff)
{
    const QString message = QStringLiteral(
        "JobManagement: Tried to append not completely defined or invalid item AdditionalJobManagementDependency.");
    auto logger = makeRecordingLogger();

    orvex::JobManagement on;
    on.SetValidate(true);
    on.AppendAdditionalJobManagementDependency(QStringLiteral(""));
    on.AppendAdditionalJobManagementDependency(QStringLiteral("B"));
    EXPECT_EQ(raisedMessage<VANTEL::IncompleteDefinitionException>(
                  [&] { on.AppendAdditionalJobManagementDependency(QString()); }),
              message);
    EXPECT_EQ(std::as_const(on).GetAdditionalJobManagementDependency(),
              QVector<QString>({QStringLiteral(""), QStringLiteral("B")}));

    orvex::JobManagement off;
    off.SetLogger(logger);
    off.AppendAdditionalJobManagementDependency(QString());
    EXPECT_TRUE(off.IsAdditionalJobManagementDependencySet());
    ASSERT_EQ(std::as_const(off).GetAdditionalJobManagementDependency().size(), 1);
    EXPECT_TRUE(std::as_const(off).GetAdditionalJobManagementDependency().at(0).isNull());
    EXPECT_EQ(logger->texts(VANTEL::WARNING), QStringList{message});

    // The validity test takes a single text or a whole list. An empty list is valid, and a list is
    // invalid as soon as one item is null.
    EXPECT_TRUE(off.IsValidAdditionalJobManagementDependency(QVector<QString>{}));
    EXPECT_TRUE(off.IsValidAdditionalJobManagementDependency(QStringLiteral("")));
    EXPECT_FALSE(off.IsValidAdditionalJobManagementDependency(QString()));
    EXPECT_FALSE(off.IsValidAdditionalJobManagementDependency(QVector<QString>{QStringLiteral("A"), QString()}));
}

// Default getters read the schema defaults, which keep a null text apart from an empty one, as
// LoggerDataPath and WorkstationsInSystem show.
TEST(Accessor, DefaultGettersGiveTheSchemaDefaultWithoutCreatingARecord)
{
    orvex::Logging logging;
    EXPECT_EQ(logging.GetDefaultMaximumLogSizeInMB(), 40);
    EXPECT_EQ(logging.GetDefaultLoggingPort(), 0);
    EXPECT_TRUE(logging.GetDefaultLoggerDataPath().isNull());
    EXPECT_FALSE(logging.GetDefaultOverwriteLogger());
    orvex::ToReport report;
    EXPECT_EQ(report.GetDefaultReportEditScreenShotDir(), QStringLiteral("Report\\Temp"));
    EXPECT_TRUE(report.GetDefaultUseNewInterface());
    orvex::UserInterface ui;
    EXPECT_EQ(ui.GetDefaultBranding(), QStringLiteral("K&M"));
    EXPECT_EQ(ui.GetDefaultFont(), QStringLiteral("Arial Narrow"));
    EXPECT_TRUE(ui.GetDefaultLanguage().isNull());
    orvex::Workstations workstations;
    EXPECT_EQ(workstations.GetDefaultWorkstationsInSystem(), QStringLiteral(""));
    EXPECT_FALSE(workstations.GetDefaultWorkstationsInSystem().isNull());
    orvex::JobManagementCommon common;
    EXPECT_EQ(quint8(common.GetDefaultTiraxFirmware()), 255);
    EXPECT_EQ(common.GetDefaultBinaryAutoRecordingType(), orvex::JobManagementCommon::BinaryAutoRecordingType_Text);
    EXPECT_EQ(common.GetDefaultMaximalTuner(), 3);
    EXPECT_TRUE(common.GetDefaultSubSystemSelectionAllowed());
    orvex::JobManagement management;
    EXPECT_TRUE(management.GetDefaultAdditionalJobManagementDependency().isNull());

    // None of the default getters above may have created a record on any of the six elements.
    for (const Element* e :
         std::initializer_list<const Element*>{&logging, &report, &ui, &workstations, &common, &management})
        EXPECT_FALSE(e->IsInitialized()) << e->GetObjectName().toStdString();
}
