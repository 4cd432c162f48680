// Element object and data record: lazy creation, copy, assignment with
// copy-on-write, and the flow of the validation flag and the logger down a tree.

#include <OrvexDataBinder.h>
#include <orvex/Walk.h>

#include "ElementProbe.h"
#include "RecordingLogger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using probe::Access;
using probe::ClassInfo;
using probe::copyOf;
using probe::ElementBase;
using probe::TypedOps;
using probe::typedOpsFor;

namespace {

bool equal(const ElementBase& a, const ElementBase& b)
{
    return typedOpsFor(a.classInfo()).equal(a, b);
}

} // namespace

TEST(Lifecycle, EveryRegisteredClassIsInTheTypedTestTable)
{
    for (const ClassInfo* info : orvex::detail::allClasses())
        EXPECT_NE(probe::typedOpsOf(*info), nullptr) << info->name.toStdString();
}

TEST(Lifecycle, ClassConstantsNameTheClassEverywhere)
{
    probe::forEachClass(probe::Choices::Included, [&](const ClassInfo* info) {
        const TypedOps& ops = typedOpsFor(*info);
        auto e = probe::create(*info);
        EXPECT_EQ(ops.getId(), info->id);
        EXPECT_EQ(ops.staticObjectName(), info->name);
        EXPECT_EQ(e->GetObjectName(), info->name);
    });
    EXPECT_EQ(orvex::ActiveJobList::GetId(), 0xcfe7f07f);
    EXPECT_EQ(orvex::Logging::GetId(), 0xed3d2d8c);
    EXPECT_EQ(orvex::ActiveJobList::GetStaticObjectName(), QStringLiteral("ActiveJobList"));
    EXPECT_EQ(orvex::System_Locate::GetStaticObjectName(), QStringLiteral("System_Locate"));
    EXPECT_EQ(orvex::addons().GetObjectName(), QStringLiteral("addons"));
}

TEST(Lifecycle, EveryFieldOfARecordHasItsOwnStorage)
{
    // `name` stands in five classes at different places of their records.
    probe::forEachClass(probe::Choices::Included, [&](const ClassInfo* info) {
        std::unique_ptr<orvex::detail::RecordBase> record(info->createRecord());
        QVector<void*> addresses;
        for (int i = 0; i < info->fieldCount; ++i) {
            const orvex::detail::FieldInfo& field = info->fields[i];
            void* address = field.address(*record);
            EXPECT_FALSE(addresses.contains(address)) << field.name.toStdString();
            EXPECT_LT(field.offset, quint32(info->recordSize)) << field.name.toStdString();
            addresses << address;
            // A child element is found where its field says, as an element of its class.
            if (field.kind == orvex::detail::FieldKind::Element) {
                EXPECT_EQ(&static_cast<ElementBase*>(address)->classInfo(), &field.childClass())
                    << field.name.toStdString();
            }
        }
    });
    orvex::System system;
    system.Setname(QStringLiteral("sys"));
    system.GetSystemWorkStation().Setname(QStringLiteral("main"));
    EXPECT_EQ(system.Getname(), QStringLiteral("sys"));
    EXPECT_EQ(system.GetSystemWorkStation().Getname(), QStringLiteral("main"));
    EXPECT_TRUE(system.GetSubSystem().isEmpty());
}

TEST(Lifecycle, FreshElementHasNoRecordAndMembersWithoutInitDataCreateNone)
{
    auto logger = makeRecordingLogger();
    probe::forEachClass(probe::Choices::Included, [&](const ClassInfo* info) {
        auto e = probe::create(*info);
        EXPECT_FALSE(e->IsInitialized());
        for (int i = 0; i < info->fieldCount; ++i)
            EXPECT_FALSE(Access::flag(*e, i)) << info->fields[i].name.toStdString();
        EXPECT_FALSE(e->HasData());
        EXPECT_FALSE(e->AnyData());
        e->Reset();
        for (int i = 0; i < info->fieldCount; ++i)
            Access::reset(*e, i);
        e->SetValidate(true);
        e->SetLogger(logger);
        EXPECT_EQ(e->GetObjectType(), VANTEL::ElementObjectType);
        e->SetObjectType(VANTEL::UndefinedObjectType);
        EXPECT_EQ(e->GetObjectType(), VANTEL::ElementObjectType);
        EXPECT_FALSE(e->IsInitialized());
        EXPECT_TRUE(nothingLogged(*logger));
    });
}

TEST(Lifecycle, FirstReadCreatesTheRecordWithUnsetValuesAndSetsNoFlag)
{
    for (const ClassInfo* info : orvex::detail::allClasses()) {
        for (int i = 0; i < info->fieldCount; ++i) {
            SCOPED_TRACE((info->name + QLatin1Char('.') + info->fields[i].name).toStdString());
            auto e = probe::create(*info);
            EXPECT_TRUE(probe::holdsUnsetValue(*e, i));
            EXPECT_TRUE(e->IsInitialized());
            for (int j = 0; j < info->fieldCount; ++j)
                EXPECT_FALSE(Access::flag(*e, j));
        }
    }
    orvex::Logging logging;
    EXPECT_EQ(logging.GetLoggingPort(), 0);
    EXPECT_EQ(logging.GetMaximumLogSizeInMB(), 40);
    EXPECT_FALSE(logging.IsLoggingPortSet());
    EXPECT_FALSE(logging.IsMaximumLogSizeInMBSet());
}

TEST(Lifecycle, CopyIsDeepTakesTheFlagButNoLoggerAndStaysIndependent)
{
    auto logger = makeRecordingLogger();
    probe::forEachClass(probe::Choices::Included, [&](const ClassInfo* info) {
        auto source = probe::create(*info);
        probe::fill(*source, 0);
        source->SetValidate(true);
        source->SetLogger(logger);
        auto reference = copyOf(*source);

        auto copy = copyOf(*source);
        EXPECT_TRUE(equal(*copy, *source));
        EXPECT_TRUE(probe::everyElementCarries(*copy, true, nullptr));
        // Copying took nothing from the source's tree.
        orvex::forEachElement(*source, orvex::WalkChildren::Held,
                              [&logger](const ElementBase& e) { EXPECT_EQ(e.GetLogger(), logger); });

        probe::fill(*copy, 1);
        EXPECT_FALSE(equal(*copy, *source));
        EXPECT_TRUE(equal(*source, *reference));

        auto second = copyOf(*source);
        probe::fill(*source, 1);
        EXPECT_TRUE(equal(*second, *reference));
        EXPECT_FALSE(equal(*second, *source));
    });
}

TEST(Lifecycle, AssignmentSharesTheRecordOnlyUntilEitherSideIsTouched)
{
    auto ownLogger = makeRecordingLogger();
    auto otherLogger = makeRecordingLogger();
    probe::forEachClass(probe::Choices::Included, [&](const ClassInfo* info) {
        const TypedOps& ops = typedOpsFor(*info);
        auto b = probe::create(*info);
        probe::fill(*b, 0);
        b->SetLogger(otherLogger);
        auto reference = copyOf(*b);

        // Writing through the target leaves the source as it was.
        auto a = probe::create(*info);
        a->SetValidate(true);
        a->SetLogger(ownLogger);
        ops.assign(*a, *b);
        EXPECT_TRUE(equal(*a, *b));
        EXPECT_TRUE(a->GetValidate());
        EXPECT_EQ(a->GetLogger(), ownLogger);
        EXPECT_FALSE(b->GetValidate());
        EXPECT_EQ(b->GetLogger(), otherLogger);
        probe::fill(*a, 1);
        EXPECT_TRUE(equal(*b, *reference));
        EXPECT_FALSE(equal(*a, *b));

        // Writing through the source leaves the target as it was.
        auto c = probe::create(*info);
        ops.assign(*c, *b);
        probe::fill(*b, 1);
        EXPECT_TRUE(equal(*c, *reference));

        // Self-assignment keeps the data; assignment from an element without a
        // record drops the target's record.
        ops.assign(*c, *c);
        EXPECT_TRUE(equal(*c, *reference));
        auto empty = probe::create(*info);
        ops.assign(*c, *empty);
        EXPECT_FALSE(c->IsInitialized());
    });
}

TEST(Lifecycle, EveryMemberThatWritesThroughASharedRecordDetachesFirst)
{
    auto sourceLogger = makeRecordingLogger();
    auto targetLogger = makeRecordingLogger();
    probe::forEachClass(probe::Choices::Included, [&](const ClassInfo* info) {
        const TypedOps& ops = typedOpsFor(*info);
        auto source = probe::create(*info);
        probe::fill(*source, 0);
        source->SetLogger(sourceLogger);
        auto reference = copyOf(*source);

        struct Write
        {
            std::string what;
            std::function<void(ElementBase&)> apply;
        };
        std::vector<Write> writes{
            {"Reset", [](ElementBase& e) { e.Reset(); }},
            {"ResetToDefault", [](ElementBase& e) { e.ResetToDefault(); }},
            {"SetValidate", [](ElementBase& e) { e.SetValidate(true); }},
            {"SetLogger", [&](ElementBase& e) { e.SetLogger(targetLogger); }},
            {"Check",
             [&](ElementBase& e) {
                 e.SetLogger(targetLogger);
                 e.Check(true);
             }},
        };
        for (int i = 0; i < info->fieldCount; ++i) {
            const std::string name = info->fields[i].name.toStdString();
            writes.push_back({"Reset" + name, [i](ElementBase& e) { Access::reset(e, i); }});
            writes.push_back({"Set" + name, [i](ElementBase& e) { probe::fillField(e, i, 1); }});
            if (info->fields[i].kind == probe::FieldKind::ElementList)
                writes.push_back(
                    {"item of " + name, [i](ElementBase& e) { probe::fill(probe::listItem(e, i, 0), 1); }});
        }
        for (const Write& write : writes) {
            SCOPED_TRACE(write.what);
            auto target = probe::create(*info);
            ops.assign(*target, *source);
            write.apply(*target);
            EXPECT_TRUE(equal(*source, *reference));
            EXPECT_TRUE(probe::everyElementCarries(*source, false, sourceLogger));
        }
    });
}

TEST(Lifecycle, SetValidateAndSetLoggerReachEveryChildAndListMember)
{
    auto logger = makeRecordingLogger();
    probe::forEachClass(probe::Choices::Included, [&](const ClassInfo* info) {
        auto filled = probe::create(*info);
        probe::fill(*filled, 0);
        // A fresh record: every child is there but none is set.
        auto unset = probe::create(*info);
        probe::Access::address(*unset, 0);

        for (ElementBase* root : {filled.get(), unset.get()}) {
            root->SetValidate(true);
            root->SetLogger(logger);
            EXPECT_TRUE(probe::everyElementCarries(*root, true, logger));
            root->SetValidate(false);
            root->SetLogger(nullptr);
            EXPECT_TRUE(probe::everyElementCarries(*root, false, nullptr));
        }
    });
}

TEST(Lifecycle, RecordCreatedLaterPassesOnTheFlagAndLoggerSetBeforeIt)
{
    auto logger = makeRecordingLogger();
    probe::forEachClass(probe::Choices::Included, [&](const ClassInfo* info) {
        auto e = probe::create(*info);
        e->SetValidate(true);
        e->SetLogger(logger);
        probe::Access::address(*e, 0);
        EXPECT_TRUE(probe::everyElementCarries(*e, true, logger));
    });
}

TEST(Lifecycle, AppendedMemberReportsThroughTheParentLoggerFromTheNextRefreshOn)
{
    auto logger = makeRecordingLogger();
    orvex::SubSystem subSystem;
    subSystem.SetLogger(logger);
    orvex::WorkStation unnamed;
    subSystem.AppendWorkStation(unnamed); // validation off: appended with a warning
    logger->clear();
    EXPECT_EQ(std::as_const(subSystem).GetWorkStation().at(0).GetLogger(), nullptr);

    subSystem.Check(true);
    EXPECT_EQ(std::as_const(subSystem).GetWorkStation().at(0).GetLogger(), logger);
    EXPECT_EQ(logger->texts(VANTEL::ERROR), QStringList({QStringLiteral("WorkStation: Please set name properly."),
                                                         QStringLiteral("SubSystem: Please set name properly.")}));

    orvex::WorkStation named;
    named.Setname(QStringLiteral("ws2"));
    subSystem.AppendWorkStation(named);
    EXPECT_EQ(std::as_const(subSystem).GetWorkStation().at(1).GetLogger(), nullptr);
    auto second = makeRecordingLogger();
    subSystem.SetLogger(second);
    EXPECT_EQ(std::as_const(subSystem).GetWorkStation().at(0).GetLogger(), second);
    EXPECT_EQ(std::as_const(subSystem).GetWorkStation().at(1).GetLogger(), second);
}
