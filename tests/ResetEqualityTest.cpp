// Reset, ResetToDefault, AnyData, HasData and the comparison operators.

#include <OrvexDataBinder.h>

#include "ElementProbe.h"
#include "RecordingLogger.h"
#include "Topology.h"

#include <gtest/gtest.h>

#include <utility>

using probe::Access;
using probe::ClassInfo;
using probe::copyOf;
using probe::Element;
using probe::FieldInfo;
using probe::FieldKind;
using probe::TypedOps;
using probe::typedOpsFor;

namespace {

// Returns a new element of the class after probe::fill with the given variant number; the caller
// owns it through the unique_ptr, so each call gives an independent element.
std::unique_ptr<Element> filled(const ClassInfo& info, int variant)
{
    auto e = probe::create(info);
    probe::fill(*e, variant);
    return e;
}

// Whether a field holds a value while its flag is clear: only a string whose
// schema default is not null does.
bool unsetValueCounts(const FieldInfo& f)
{
    // Int, bool, enum, list and child fields never count, whatever their default, and a string
    // needs a default text that is not null: an empty but non-null QString default still counts,
    // while a missing or null one does not.
    return f.kind == FieldKind::String && f.hasDefault && !f.defaultText.isNull();
}

// True when at least one field of the class passes unsetValueCounts, so a fresh element of that
// class already carries some value; the AnyData test branches on this.
bool hasNonNullStringDefault(const ClassInfo& info)
{
    for (int i = 0; i < info.fieldCount; ++i) {
        if (unsetValueCounts(info.fields[i]))
            return true;
    }
    return false;
}

// Sets a scalar field to the value it holds while unset, and flags it.
void writeUnsetValueFlagged(Element& e, int field)
{
    // Reads the field's current value with probe::held and writes the same value back through the
    // typed setter, so the value is unchanged and only the set flag differs; the caller must pass
    // a fresh element for that value to be the unset one.
    const FieldInfo& f = probe::fieldOf(e, field);
    using probe::held;
    switch (f.kind) {
    case FieldKind::Bool:
        return Access::writeBool(e, field, held<bool>(e, field));
    case FieldKind::Int:
        return Access::writeInt(e, field, held<int>(e, field));
    case FieldKind::UInt:
        return Access::writeUInt(e, field, held<uint>(e, field));
    case FieldKind::String:
        return Access::writeString(e, field, held<QString>(e, field));
    case FieldKind::Enum:
        return Access::writeEnum(e, field, held<qint8>(e, field));
    // Lists, children and any other kind are left untouched; the only caller passes scalar fields.
    default:
        return;
    }
}

} // namespace

TEST(ResetEquality, ResetClearsEveryFlagAndRestoresUnsetValuesKeepingTheRecord)
{
    // Runs the body once for each class that probe::forEachClass yields with Choices::LeftOut.
    probe::forEachClass(probe::Choices::LeftOut, [&](const ClassInfo* info) {
        auto fresh = probe::create(*info);
        // Reset on an element that was never filled must not initialize it: IsInitialized stays
        // false.
        fresh->Reset();
        EXPECT_FALSE(fresh->IsInitialized());

        auto e = filled(*info, 1);
        // A record shared by assignment is detached first: the other side keeps its data.
        auto other = probe::create(*info);
        typedOpsFor(*info).assign(*other, *e);
        // reference snapshots the shared data before Reset, so that afterwards other can be
        // compared with what it held.
        auto reference = copyOf(*e);

        e->Reset();
        EXPECT_TRUE(e->IsInitialized());
        for (int i = 0; i < info->fieldCount; ++i) {
            EXPECT_FALSE(Access::flag(*e, i)) << info->fields[i].name.toStdString();
            EXPECT_TRUE(probe::holdsUnsetValue(*e, i)) << info->fields[i].name.toStdString();
        }
        // If Reset cleared the shared record in place instead of detaching first, other would lose
        // its values and this comparison would fail.
        EXPECT_TRUE(typedOpsFor(*info).equal(*other, *reference));
    });
    // After Reset the getters return 40 and 0 whatever was set before, so those are the values
    // these two fields hold while unset.
    orvex::Logging logging;
    logging.SetMaximumLogSizeInMB(1);
    logging.SetLoggingPort(2);
    logging.Reset();
    EXPECT_EQ(logging.GetMaximumLogSizeInMB(), 40);
    EXPECT_EQ(logging.GetLoggingPort(), 0);
}

// ResetToDefault flags the fields that have a schema default and leaves the others unset; the
// checks below pin which fields of five concrete classes fall into each group.
TEST(ResetEquality, ResetToDefaultOfTheDocumentedElements)
{
    orvex::Logging logging;
    logging.SetLoggingPort(5);
    // LoggingPort was set to 5 first and is unset afterwards: ResetToDefault also clears set
    // fields that have no default, rather than keeping them.
    logging.ResetToDefault();
    EXPECT_FALSE(logging.IsLoggerDataPathSet());
    EXPECT_FALSE(logging.IsLoggingPortSet());
    EXPECT_FALSE(logging.IsLoggingServerSet());
    EXPECT_TRUE(logging.IsMaximumLogSizeInMBSet());
    EXPECT_EQ(logging.GetMaximumLogSizeInMB(), 40);
    EXPECT_TRUE(logging.IsOverwriteLoggerSet());
    // OverwriteLogger is flagged with a false value, so the flag and the value are checked
    // separately.
    EXPECT_FALSE(logging.GetOverwriteLogger());

    orvex::JobManagementCommon common;
    common.ResetToDefault();
    EXPECT_FALSE(common.IsTiraxFirmwareSet());
    // TiraxFirmware stays unset, and the test pins the getter's value at 255 after the quint8
    // cast.
    EXPECT_EQ(quint8(common.GetTiraxFirmware()), 255);
    EXPECT_TRUE(common.IsBinaryAutoRecordingTypeSet());
    EXPECT_EQ(common.GetBinaryAutoRecordingTypeAsString(), QStringLiteral("Text"));
    EXPECT_TRUE(common.IsAsk4JobTerminationOnExitSet());
    EXPECT_TRUE(common.IsGenerateDFRequestXmlSet());
    EXPECT_TRUE(common.IsMaximalTunerSet());
    EXPECT_TRUE(common.IsReportTaskStateChangesSet());
    EXPECT_TRUE(common.IsSubSystemSelectionAllowedSet());
    EXPECT_FALSE(common.IsEDMDataPathSet());

    orvex::UserInterface ui;
    ui.ResetToDefault();
    EXPECT_TRUE(ui.IsFontSet());
    EXPECT_EQ(ui.GetFont(), QStringLiteral("Arial Narrow"));
    EXPECT_FALSE(ui.IsLanguageSet());
    // Reset after ResetToDefault drops the defaulted flags again.
    ui.Reset();
    EXPECT_FALSE(ui.IsFontSet());

    orvex::Workstations workstations;
    workstations.ResetToDefault();
    EXPECT_TRUE(workstations.IsWorkstationsInSystemSet());
    // The defaulted value is empty but not null, the same distinction unsetValueCounts makes.
    EXPECT_FALSE(workstations.GetWorkstationsInSystem().isNull());
    EXPECT_TRUE(workstations.GetWorkstationsInSystem().isEmpty());
    EXPECT_FALSE(workstations.IsSdmOnEachWorkstationSet());

    orvex::WorkStation workStation;
    workStation.ResetToDefault();
    EXPECT_TRUE(workStation.IsisDeviceServerSet());
    EXPECT_FALSE(workStation.IsnameSet());
}

TEST(ResetEquality, AnyDataSeesStringsByValueListsByContentAndChildrenByTheirOwnAnyData)
{
    probe::forEachClass(probe::Choices::LeftOut, [&](const ClassInfo* info) {
        auto e = probe::create(*info);
        EXPECT_FALSE(e->AnyData());
        // After Access::address on field 0, AnyData equals hasNonNullStringDefault: the only
        // values such an element holds come from non-null string defaults.
        Access::address(*e, 0);
        EXPECT_EQ(e->AnyData(), hasNonNullStringDefault(*info));
        // Classes with such a default are skipped below, because their elements report data even
        // when no field is filled.
        if (hasNonNullStringDefault(*info))
            return;
        for (int i = 0; i < info->fieldCount; ++i) {
            const FieldInfo& f = info->fields[i];
            SCOPED_TRACE(f.name.toStdString());
            auto one = probe::create(*info);
            // Filling one field with variant 1 is enough for AnyData to turn true.
            probe::fillField(*one, i, 1);
            EXPECT_TRUE(one->AnyData());
            // A flag alone is not a value for strings, lists and children.
            auto flagOnly = probe::create(*info);
            // Strings get a flagged null string, while lists and children are only marked; scalars
            // are skipped because this loop checks only the kinds where a flag can be set without
            // a value.
            if (f.kind == FieldKind::String)
                Access::writeString(*flagOnly, i, QString());
            else if (!f.isScalar())
                Access::marked(*flagOnly, i);
            else
                continue;
            EXPECT_TRUE(Access::flag(*flagOnly, i));
            EXPECT_FALSE(flagOnly->AnyData());
        }
    });
    // GetMshCentral leaves IsMshCentralSet false, yet the parent then reports both AnyData and
    // HasData, since the child is judged by its own AnyData rather than by the flag.
    orvex::MasterSlave masterSlave;
    masterSlave.GetMshCentral();
    EXPECT_FALSE(masterSlave.IsMshCentralSet());
    EXPECT_TRUE(masterSlave.AnyData());
    EXPECT_TRUE(masterSlave.HasData());
}

TEST(ResetEquality, HasDataIsFalseExactlyWhenARequiredFieldLacksAValue)
{
    probe::forEachClass(probe::Choices::LeftOut, [&](const ClassInfo* info) {
        // Each element starts fully filled with variant 0, and each loop pass clears one field of
        // a fresh copy.
        EXPECT_TRUE(filled(*info, 0)->HasData());
        for (int i = 0; i < info->fieldCount; ++i) {
            const FieldInfo& f = info->fields[i];
            SCOPED_TRACE(f.name.toStdString());
            auto e = filled(*info, 0);
            Access::reset(*e, i);
            // Example: a required string whose default text is non-null still holds that text
            // after the reset, so HasData stays true; a required int that is reset gives false,
            // and an optional field of any kind gives true.
            EXPECT_EQ(e->HasData(), !f.required || unsetValueCounts(f));
            if (f.kind == FieldKind::String) {
                // Flagged but null: no value.
                Access::writeString(*e, i, QString());
                // A flagged null string holds no value, so now even a defaulted required string
                // makes HasData false.
                EXPECT_EQ(e->HasData(), !f.required);
            }
        }
    });
}

TEST(ResetEquality, HasDataOfAParentFollowsTheHasDataOfItsRequiredChildren)
{
    orvex::JobManagement management;
    probe::fill(management, 0);
    EXPECT_TRUE(management.HasData());
    // Resetting one field of the required ActiveJobList child leaves the child initialized but
    // lacking data, and the parent then reports false.
    management.GetActiveJobList().ResetAutoStart_ActiveJobList();
    EXPECT_TRUE(management.GetActiveJobList().IsInitialized());
    EXPECT_FALSE(management.HasData());
    // An optional child without data does not count.
    probe::fill(management, 0);
    // After refilling, ResourceServer is reset; it is optional, so the parent still has data.
    management.GetResourceServer().Reset();
    EXPECT_TRUE(management.HasData());

    orvex::System system;
    system.Setname(QStringLiteral("sys"));
    system.GetSystemWorkStation();
    // After GetSystemWorkStation the required child has no name, and System reports false until
    // the child's name is set.
    EXPECT_FALSE(system.HasData());
    system.GetSystemWorkStation().Setname(QStringLiteral("main"));
    EXPECT_TRUE(system.HasData());
}

TEST(ResetEquality, EqualityComparesFlagsAndValuesFieldByFieldAndIgnoresFlagLoggerAndName)
{
    // One recording logger is attached to copies below, to show that the logger takes no part in
    // the comparison.
    auto logger = makeRecordingLogger();
    probe::forEachClass(probe::Choices::LeftOut, [&](const ClassInfo* info) {
        const TypedOps& ops = typedOpsFor(*info);
        auto freshA = probe::create(*info);
        auto freshB = probe::create(*info);
        EXPECT_TRUE(ops.equal(*freshA, *freshB));
        EXPECT_FALSE(ops.notEqual(*freshA, *freshB));
        Access::address(*freshB, 0);
        // Equality holds in both directions whatever Access::address did to freshB.
        EXPECT_TRUE(ops.equal(*freshA, *freshB));
        EXPECT_TRUE(ops.equal(*freshB, *freshA));

        auto a = filled(*info, 0);
        auto b = copyOf(*a);
        // b differs from a only in its validation flag and its logger, and equality still holds.
        b->SetValidate(true);
        b->SetLogger(logger);
        EXPECT_TRUE(ops.equal(*a, *b));
        EXPECT_FALSE(ops.notEqual(*a, *b));

        auto wasSet = filled(*info, 1);
        wasSet->Reset();
        // A filled element after Reset equals a fresh one in both directions, while a filled one
        // never does.
        EXPECT_TRUE(ops.equal(*wasSet, *freshA));
        EXPECT_TRUE(ops.equal(*freshA, *wasSet));
        EXPECT_FALSE(ops.equal(*a, *freshA));
        EXPECT_FALSE(ops.equal(*freshA, *a));

        for (int i = 0; i < info->fieldCount; ++i) {
            const FieldInfo& f = info->fields[i];
            SCOPED_TRACE(f.name.toStdString());
            // An enum with fewer than two keys cannot take a second value, so fillField with
            // variant 1 would leave the field as it is.
            if (f.kind == FieldKind::Enum && f.enumeration->keys.size() < 2)
                continue;
            auto changed = copyOf(*a);
            probe::fillField(*changed, i, 1);
            // Changing one field relative to a breaks equality in both directions and makes
            // notEqual true.
            EXPECT_FALSE(ops.equal(*a, *changed));
            EXPECT_FALSE(ops.equal(*changed, *a));
            EXPECT_TRUE(ops.notEqual(*a, *changed));

            // A set field never equals an unset one, even with the same value.
            if (f.isScalar()) {
                auto withUnsetValue = probe::create(*info);
                // withUnsetValue holds exactly the fresh value but has the flag set, so the flag
                // alone separates it from freshA.
                writeUnsetValueFlagged(*withUnsetValue, i);
                EXPECT_FALSE(ops.equal(*withUnsetValue, *freshA));
                EXPECT_FALSE(ops.equal(*freshA, *withUnsetValue));
            }
        }
    });
}

TEST(ResetEquality, ListsCompareByContentInOrder)
{
    const orvex::WorkStation first = topology::workStation(QStringLiteral("a"));
    const orvex::WorkStation second = topology::workStation(QStringLiteral("b"));
    const orvex::SubSystem ab = topology::subSystem(QString(), {first, second});
    const orvex::SubSystem ba = topology::subSystem(QString(), {second, first});
    // The same two items in swapped order compare unequal, for child lists and string lists alike.
    EXPECT_FALSE(ab == ba);
    EXPECT_TRUE(ab != ba);

    orvex::JobManagement textsAB;
    textsAB.SetAdditionalJobManagementDependency({QStringLiteral("A"), QStringLiteral("B")});
    orvex::JobManagement textsBA;
    textsBA.SetAdditionalJobManagementDependency({QStringLiteral("B"), QStringLiteral("A")});
    EXPECT_FALSE(textsAB == textsBA);

    // An empty list taken for modification equals a list never touched.
    orvex::SubSystem touched;
    // The non-const getters flag WorkStation without adding any item, and the empty flagged list
    // still equals a list that was never touched.
    touched.GetWorkStation();
    touched.GetRemoteWorkStation();
    EXPECT_TRUE(touched.IsWorkStationSet());
    orvex::SubSystem untouched;
    EXPECT_TRUE(touched == untouched);
    EXPECT_TRUE(untouched == touched);
}

// A tree built in code: fillRequiredDefaults sets every required field that
// has a default, in every element the tree holds, and nothing else; the check
// then reports only the required fields without a default, and a saved and
// read-back tree reports the same (a bool with a default is written once set).
TEST(ResetEquality, FillRequiredDefaultsFillsAWholeTreeBuiltInCode)
{
    orvex::MachineConfiguration tree;
    orvex::Logging& logging = tree.GetApplications().GetBasic().GetLogging();
    // MaximumLogSizeInMB is set to 80 first, so the test can see that fillRequiredDefaults keeps
    // values that are already set.
    logging.SetMaximumLogSizeInMB(80);
    // A default LocateClient appended to the list checks that list items are filled as well.
    tree.GetApplications().GetLocate().AppendLocateClient(orvex::LocateClient());
    // filled holds the count that fillRequiredDefaults returns, and inside this test it hides the
    // helper of the same name.
    const int filled = orvex::fillRequiredDefaults(tree);

    EXPECT_GT(filled, 0);
    EXPECT_TRUE(logging.IsOverwriteLoggerSet());    // a bool: the writers leave it out until set
    EXPECT_EQ(logging.GetMaximumLogSizeInMB(), 80); // set already: kept
    EXPECT_FALSE(logging.IsLoggingPortSet());       // no default: the host's to give
    const orvex::LocateClient& client = tree.GetApplications().GetLocate().GetLocateClient().at(0);
    EXPECT_TRUE(client.IsCleanConfigurationSet()); // inside a list item
    EXPECT_FALSE(client.IsPoolTargetSet());
    EXPECT_FALSE(tree.GetApplications().IsQUORBSet()); // no child element is created
    // A second call fills nothing because every required field with a default is already set.
    EXPECT_EQ(orvex::fillRequiredDefaults(tree), 0);   // nothing left to fill

    // Attaches a fresh recording logger to the const root, runs Check(true), detaches the logger
    // and returns the recorded texts.
    const auto findings = [](const orvex::MachineConfiguration& root) {
        auto logger = makeRecordingLogger();
        root.SetLogger(logger);
        root.Check(true);
        root.SetLogger(nullptr);
        return logger->texts();
    };
    const QStringList before = findings(tree);
    EXPECT_FALSE(before.contains(QStringLiteral("Logging: Please set OverwriteLogger properly.")));
    // OverwriteLogger was filled and draws no message, while LoggingPort has no default and still
    // does.
    EXPECT_TRUE(before.contains(QStringLiteral("Logging: Please set LoggingPort properly.")));
    orvex::MachineConfiguration back;
    // The tree is written as XML and read back; the read-back tree must still have OverwriteLogger
    // set, which shows the flagged bool was written.
    ASSERT_FALSE(
        orvex::readDocument(back, orvex::writeDocument(tree, orvex::DocumentForm::Xml), orvex::DocumentForm::Xml)
            .failed());
    EXPECT_FALSE(findings(back).contains(QStringLiteral("Logging: Please set OverwriteLogger properly.")));
}
