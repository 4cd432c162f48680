// Element objects that share a record through assignment may be used from
// different threads at once, each thread with its own object. Run this under
// ThreadSanitizer (scripts/sanitize.sh thread) to prove it.

#include <OrvexDataBinder.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>

#include <thread>
#include <vector>

namespace {

orvex::MachineConfiguration sampleTree()
{
    orvex::MachineConfiguration root;
    root.SetHostName(QStringLiteral("north-ws01"));
    auto& system = root.Getaddons().GetCCOConfig().GetSystem();
    system.Setname(QStringLiteral("North"));
    system.GetSystemWorkStation().Setname(QStringLiteral("north-ws01"));
    for (int s = 0; s < 4; ++s) {
        orvex::SubSystem sub;
        sub.Setname(QStringLiteral("sub-%1").arg(s));
        for (int w = 0; w < 20; ++w) {
            orvex::WorkStation station;
            station.Setname(QStringLiteral("ws-%1-%2").arg(s).arg(w));
            sub.AppendWorkStation(station);
        }
        system.AppendSubSystem(sub);
    }
    return root;
}

// Everything one thread does with its own object: reads, writes, copies and
// serialisation, all of which may detach the shared record.
void exercise(orvex::MachineConfiguration& mine, int id)
{
    for (int round = 0; round < 50; ++round) {
        EXPECT_EQ(mine.GetHostName(), round == 0 ? QStringLiteral("north-ws01") : QStringLiteral("host-%1").arg(id));
        mine.SetHostName(QStringLiteral("host-%1").arg(id));
        auto& subsystems = mine.Getaddons().GetCCOConfig().GetSystem().GetSubSystem();
        subsystems[round % subsystems.size()].GetWorkStation()[0].SetisDeviceServer(id % 2 == 0);
        orvex::MachineConfiguration copy(mine);
        EXPECT_TRUE(copy == mine);
        QByteArray data = mine.GetBinaryRepresentation();
        orvex::MachineConfiguration back;
        back.SetBinaryRepresentation(data);
        mine.Check(true);
    }
}

} // namespace

TEST(Threads, ObjectsSharingARecordAreUsedFromTwoThreadsAtOnce)
{
    const orvex::MachineConfiguration source = sampleTree();
    std::vector<orvex::MachineConfiguration> objects(4);
    for (auto& object : objects)
        object = source; // every object shares the source's record
    std::vector<std::thread> threads;
    for (int id = 0; id < int(objects.size()); ++id)
        threads.emplace_back([&objects, id] { exercise(objects[id], id); });
    for (auto& thread : threads)
        thread.join();

    // The source saw none of it.
    EXPECT_EQ(source.GetHostName(), QStringLiteral("north-ws01"));
    for (int id = 0; id < int(objects.size()); ++id)
        EXPECT_EQ(objects[id].GetHostName(), QStringLiteral("host-%1").arg(id));
}
