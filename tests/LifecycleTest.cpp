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
using probe::Element;
using probe::TypedOps;
using probe::typedOpsFor;

namespace {

// The comparison uses the typed operations of a's class; every caller here compares two elements
// of the same class.
bool equal(const Element& a, const Element& b)
{
    return typedOpsFor(a.classInfo()).equal(a, b);
}

} // namespace

TEST(Lifecycle, EveryRegisteredClassIsInTheTypedTestTable)
{
    // Later tests look up typed operations for each class, so every class from allClasses must
    // have an entry.
    for (const ClassInfo* info : orvex::allClasses())
        EXPECT_NE(probe::typedOpsOf(*info), nullptr) << info->name.toStdString();
}

TEST(Lifecycle, ClassConstantsNameTheClassEverywhere)
{
    probe::forEachClass(probe::Choices::Included, [&](const ClassInfo* info) {
        const TypedOps& ops = typedOpsFor(*info);
        auto e = probe::create(*info);
        // The static id, the static name and an instance's object name must all agree with the
        // class table.
        EXPECT_EQ(ops.getId(), info->id);
        EXPECT_EQ(ops.staticObjectName(), info->name);
        EXPECT_EQ(e->GetObjectName(), info->name);
    });
    // These literal ids and names are pinned directly, apart from the class table checked above.
    EXPECT_EQ(orvex::ActiveJobList::GetId(), 0xcfe7f07f);
    EXPECT_EQ(orvex::Logging::GetId(), 0xed3d2d8c);
    EXPECT_EQ(orvex::ActiveJobList::GetStaticObjectName(), QStringLiteral("ActiveJobList"));
    EXPECT_EQ(orvex::System_Locate::GetStaticObjectName(), QStringLiteral("System_Locate"));
    // The object name of what addons() returns is lowercase text, checked separately from the
    // class-named elements.
    EXPECT_EQ(orvex::addons().GetObjectName(), QStringLiteral("addons"));
}

TEST(Lifecycle, EveryFieldOfARecordHasItsOwnStorage)
{
    // `name` stands in five classes at different places of their records.
    probe::forEachClass(probe::Choices::Included, [&](const ClassInfo* info) {
        // A record is created straight from the class info, with no element around it, and is
        // owned here.
        std::unique_ptr<orvex::detail::RecordBase> record(info->createRecord());
        QVector<void*> addresses;
        for (int i = 0; i < info->fieldCount; ++i) {
            const orvex::FieldInfo& field = info->fields[i];
            // Two fields with the same address would share storage. An offset must be less than
            // recordSize, so the field lies inside the record.
            void* address = field.address(*record);
            EXPECT_FALSE(addresses.contains(address)) << field.name.toStdString();
            EXPECT_LT(field.offset, quint32(info->recordSize)) << field.name.toStdString();
            addresses << address;
            // A child element is found where its field says, as an element of its class.
            if (field.kind == orvex::FieldKind::Element) {
                // The child's class info must be the same object as the field's childClass, not
                // just an equal one.
                EXPECT_EQ(&static_cast<Element*>(address)->classInfo(), &field.childClass())
                    << field.name.toStdString();
            }
        }
    });
    orvex::System system;
    // Names set on the System and on its WorkStation child must not overwrite each other, and
    // setting them leaves the SubSystem list empty.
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
        // Reset, per-field reset, the flag and logger setters and SetObjectType must all run on an
        // element without a record and still leave it uninitialized.
        e->Reset();
        for (int i = 0; i < info->fieldCount; ++i)
            Access::reset(*e, i);
        e->SetValidate(true);
        e->SetLogger(logger);
        EXPECT_EQ(e->GetObjectType(), VANTEL::ElementObjectType);
        // SetObjectType does not change the type: it stays ElementObjectType.
        e->SetObjectType(VANTEL::UndefinedObjectType);
        EXPECT_EQ(e->GetObjectType(), VANTEL::ElementObjectType);
        EXPECT_FALSE(e->IsInitialized());
        EXPECT_TRUE(nothingLogged(*logger));
    });
}

TEST(Lifecycle, FirstReadCreatesTheRecordWithUnsetValuesAndSetsNoFlag)
{
    for (const ClassInfo* info : orvex::allClasses()) {
        for (int i = 0; i < info->fieldCount; ++i) {
            SCOPED_TRACE((info->name + QLatin1Char('.') + info->fields[i].name).toStdString());
            // A fresh element for each field makes every read the first one: reading field i
            // creates the record, but none of the element's set flags turns on.
            auto e = probe::create(*info);
            EXPECT_TRUE(probe::holdsUnsetValue(*e, i));
            EXPECT_TRUE(e->IsInitialized());
            for (int j = 0; j < info->fieldCount; ++j)
                EXPECT_FALSE(Access::flag(*e, j));
        }
    }
    orvex::Logging logging;
    // Reading the unset values gives port 0 and a maximum log size of 40, and reading them does
    // not mark either field as set.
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
        // This snapshot is taken before any later writes, so both the copy and the source can be
        // compared against the original content.
        auto reference = copyOf(*source);

        auto copy = copyOf(*source);
        EXPECT_TRUE(equal(*copy, *source));
        // The copy carries the validation flag but no logger, while the source's tree still holds
        // the logger everywhere.
        EXPECT_TRUE(probe::everyElementCarries(*copy, true, nullptr));
        // Copying took nothing from the source's tree.
        orvex::forEachElement(*source, orvex::WalkChildren::Held,
                              [&logger](const Element& e) { EXPECT_EQ(e.GetLogger(), logger); });

        // Filling with 1 after 0 makes the content differ. Writing the copy must leave the source
        // at its snapshot.
        probe::fill(*copy, 1);
        EXPECT_FALSE(equal(*copy, *source));
        EXPECT_TRUE(equal(*source, *reference));

        // Here the order is reversed: the copy is taken first and then the source is written, so a
        // shared record must detach on the source side.
        auto second = copyOf(*source);
        probe::fill(*source, 1);
        EXPECT_TRUE(equal(*second, *reference));
        EXPECT_FALSE(equal(*second, *source));
    });
}

TEST(Lifecycle, AssignmentCopiesAndKeepsTheTargetsFlagAndLogger)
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
        // Assignment moves data only. The target keeps its own flag and logger, and the source
        // keeps its own.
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
        // c is assigned from b and then b is written, so the record they shared must be detached
        // before b's write.
        ops.assign(*c, *b);
        probe::fill(*b, 1);
        EXPECT_TRUE(equal(*c, *reference));

        // Self-assignment keeps the data; assignment from an element without a
        // record drops the target's record.
        ops.assign(*c, *c);
        EXPECT_TRUE(equal(*c, *reference));
        auto empty = probe::create(*info);
        // The empty element has no record, so assigning from it leaves c uninitialized.
        ops.assign(*c, *empty);
        EXPECT_FALSE(c->IsInitialized());
    });
}

namespace {

// Where a host holds references into an element it assigns from: a child
// element, a list and its items, each with one int field to write through.
template <class Owner, class Child, class Item> struct HeldReferences
{
    // The child accessor returns a reference into the owner, which a case holds across an
    // assignment.
    std::function<Child&(Owner&)> child;
    std::function<void(Child&, int)> setChild;
    std::function<int(const Owner&)> childValue;
    // The list accessor returns a reference to the owner's item vector. setItem and itemValue act
    // on item 0.
    std::function<QVector<Item>&(Owner&)> list;
    std::function<void(Item&, int)> setItem;
    std::function<int(const Owner&)> itemValue;
    // A write at the element itself, not through any held reference.
    std::function<void(Owner&)> writeOwner;
};

// A write through a reference held across `backup = owner` changes the owner
// and never the backup, however the two were touched in between.
template <class Owner, class Child, class Item>
void expectBackupKeepsItsValues(Owner& owner, const HeldReferences<Owner, Child, Item>& at)
{
    // Each case takes references, assigns, writes through a held reference, and names the value
    // getter that reads the written int back.
    struct Case
    {
        const char* what;
        std::function<void(Owner& owner, Owner& backup)> run;
        std::function<int(const Owner&)> value;
    };
    const std::vector<Case> cases{
        {"child held across the assignment",
         [&](Owner& o, Owner& backup) {
             Child& held = at.child(o);
             // The held reference was taken before the assignment, so the assignment must not
             // leave the backup sharing the storage it points into.
             backup = o;
             at.setChild(held, 2);
         },
         at.childValue},
        {"the owner written first",
         [&](Owner& o, Owner& backup) {
             Child& held = at.child(o);
             backup = o;
             at.writeOwner(o);
             at.setChild(held, 2);
         },
         at.childValue},
        {"the backup read first",
         [&](Owner& o, Owner& backup) {
             Child& held = at.child(o);
             backup = o;
             (void)at.childValue(std::as_const(backup));
             at.setChild(held, 2);
         },
         at.childValue},
        {"list from Get<List>() held across the assignment",
         [&](Owner& o, Owner& backup) {
             QVector<Item>& list = at.list(o);
             backup = o;
             at.setItem(list[0], 2);
         },
         at.itemValue},
        {"list item held across the assignment",
         [&](Owner& o, Owner& backup) {
             Item& held = at.list(o)[0];
             backup = o;
             at.writeOwner(o);
             at.setItem(held, 2);
         },
         at.itemValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The owner persists across cases, so its child value, its list size and its item value
        // are reset to 1 before each case; the backup is new each time.
        at.setChild(at.child(owner), 1);
        at.list(owner).resize(1);
        at.setItem(at.list(owner)[0], 1);
        Owner backup;
        c.run(owner, backup);
        // The write of 2 lands in the owner only, and the backup keeps 1.
        EXPECT_EQ(c.value(owner), 2);
        EXPECT_EQ(c.value(backup), 1);
        // and the other way round: the backup's own references reach only the backup
        at.setChild(at.child(backup), 3);
        at.setItem(at.list(backup)[0], 3);
        // Writing 3 through the backup's own accessors must leave the owner at 2.
        EXPECT_EQ(c.value(owner), 2);
    }
}

} // namespace

TEST(Lifecycle, AssignmentIsACopyThatReferencesHeldIntoTheSourceCannotReach)
{
    using orvex::LocateClient;
    using orvex::MachineConfiguration;
    // The owner is a root configuration. Its child is Logging, three levels down, and its list is
    // the LocateClient vector under Locate.
    HeldReferences<MachineConfiguration, orvex::Logging, LocateClient> atRoot{
        [](MachineConfiguration& m) -> orvex::Logging& { return m.GetApplications().GetBasic().GetLogging(); },
        [](orvex::Logging& l, int v) { l.SetLoggingPort(v); },
        [](const MachineConfiguration& m) { return m.GetApplications().GetBasic().GetLogging().GetLoggingPort(); },
        [](MachineConfiguration& m) -> QVector<LocateClient>& {
            return m.GetApplications().GetLocate().GetLocateClient();
        },
        [](LocateClient& c, int v) { c.SetListenPort(v); },
        [](const MachineConfiguration& m) {
            // value(0) reads item 0 through const access; the list always has one item here
            // because each case resizes it.
            return m.GetApplications().GetLocate().GetLocateClient().value(0).GetListenPort();
        },
        [](MachineConfiguration& m) { m.SetHostName(QStringLiteral("ws-2")); },
    };
    MachineConfiguration root;
    expectBackupKeepsItsValues(root, atRoot);

    HeldReferences<LocateClient, orvex::HistoryRequest, orvex::LocateClientDevice> atItem{
        [](LocateClient& c) -> orvex::HistoryRequest& { return c.GetHistoryRequest(); },
        [](orvex::HistoryRequest& h, int v) { h.SetHistoryRequestPort(v); },
        [](const LocateClient& c) { return c.GetHistoryRequest().GetHistoryRequestPort(); },
        [](LocateClient& c) -> QVector<orvex::LocateClientDevice>& { return c.GetLocateClientDevice(); },
        [](orvex::LocateClientDevice& d, int v) { d.SetIndexDDC(v); },
        [](const LocateClient& c) { return c.GetLocateClientDevice().value(0).GetIndexDDC(); },
        [](LocateClient& c) { c.SetListenPort(1402); },
    };
    // The item stands in a tree's list, where a host finds it.
    MachineConfiguration tree;
    // The list is resized to two, so the owner passed below is item 1 living inside another tree's
    // vector, not a standalone element.
    QVector<LocateClient>& clients = tree.GetApplications().GetLocate().GetLocateClient();
    clients.resize(2);
    expectBackupKeepsItsValues(clients[1], atItem);
}

TEST(Lifecycle, EveryMemberThatWritesThroughASharedRecordDetachesFirst)
{
    // Separate loggers show whether a write on the target reached the source's tree.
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
            std::function<void(Element&)> apply;
        };
        // Element-wide writes come first, and Check is paired with a new logger so it can report
        // through it.
        std::vector<Write> writes{
            {"Reset", [](Element& e) { e.Reset(); }},
            {"ResetToDefault", [](Element& e) { e.ResetToDefault(); }},
            {"SetValidate", [](Element& e) { e.SetValidate(true); }},
            {"SetLogger", [&](Element& e) { e.SetLogger(targetLogger); }},
            {"Check",
             [&](Element& e) {
                 e.SetLogger(targetLogger);
                 e.Check(true);
             }},
        };
        // For each field there is a reset and a set, plus a write into item 0 when the field is an
        // element list.
        for (int i = 0; i < info->fieldCount; ++i) {
            const std::string name = info->fields[i].name.toStdString();
            writes.push_back({"Reset" + name, [i](Element& e) { Access::reset(e, i); }});
            writes.push_back({"Set" + name, [i](Element& e) { probe::fillField(e, i, 1); }});
            if (info->fields[i].kind == probe::FieldKind::ElementList)
                writes.push_back({"item of " + name, [i](Element& e) { probe::fill(probe::listItem(e, i, 0), 1); }});
        }
        for (const Write& write : writes) {
            SCOPED_TRACE(write.what);
            auto target = probe::create(*info);
            // A new target for each write is assigned from the source just before it, so every
            // write starts on a shared record.
            ops.assign(*target, *source);
            write.apply(*target);
            EXPECT_TRUE(equal(*source, *reference));
            // After any write, the source keeps its data, its false flag and its own logger across
            // its whole tree.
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
        // Asking for field 0's address creates the record, and with it every child.
        probe::Access::address(*unset, 0);

        // Propagation is checked both through filled children and through unset ones, then
        // switched off again.
        for (Element* root : {filled.get(), unset.get()}) {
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
        // The record is created only after the flag and logger were set, and its children must
        // still receive both.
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
    // Clearing drops the append's warning, so the next check sees only what Check logs.
    logger->clear();
    // The appended copy carries no logger until a refresh.
    EXPECT_EQ(std::as_const(subSystem).GetWorkStation().at(0).GetLogger(), nullptr);

    // Check passes the logger down to item 0 and reports the child's error before the SubSystem's
    // own.
    subSystem.Check(true);
    EXPECT_EQ(std::as_const(subSystem).GetWorkStation().at(0).GetLogger(), logger);
    EXPECT_EQ(logger->texts(VANTEL::ERROR), QStringList({QStringLiteral("WorkStation: Please set name properly."),
                                                         QStringLiteral("SubSystem: Please set name properly.")}));

    orvex::WorkStation named;
    named.Setname(QStringLiteral("ws2"));
    // A named item appended later also carries no logger until the next refresh.
    subSystem.AppendWorkStation(named);
    EXPECT_EQ(std::as_const(subSystem).GetWorkStation().at(1).GetLogger(), nullptr);
    auto second = makeRecordingLogger();
    // SetLogger reaches both items at once, with no Check needed.
    subSystem.SetLogger(second);
    EXPECT_EQ(std::as_const(subSystem).GetWorkStation().at(0).GetLogger(), second);
    EXPECT_EQ(std::as_const(subSystem).GetWorkStation().at(1).GetLogger(), second);
}
