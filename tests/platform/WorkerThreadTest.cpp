/*
 * Checks the counted suspension of a worker thread and the two reset modes of an event. The
 * worker's body polls a stop event and passes the suspension gate each round, so one atomic
 * counter shows whether it runs. The last Resume must come before the Join, or the body would stay
 * at the gate and never see the stop.
 */
#include "platform/sys/Event.h"
#include "platform/sys/WorkerThread.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(WorkerThread, CountedGateHoldsASuspendedBody)
{
    std::atomic<int> passes{0};
    CEvent stop(true);
    CWorkerThread t;
    ASSERT_TRUE(t.Create([&](CWorkerThread& self) {
        while (!stop.Wait(1ms)) {
            self.WaitWhileSuspended();
            ++passes;
        }
    }, true));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(passes, 0) << "created suspended: the body has not started";
    // Both calls return the count from before: it starts at 1, Suspend raises it to 2, and two
    // Resumes bring it to 0.
    EXPECT_EQ(t.Suspend(), 1);
    EXPECT_EQ(t.Resume(), 2);
    EXPECT_EQ(t.Resume(), 1);
    EXPECT_EQ(t.Resume(), 0) << "resuming a running thread reports 0 and changes nothing";
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (passes == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_GT(passes, 0);
    EXPECT_EQ(t.Suspend(), 0);
    std::this_thread::sleep_for(20ms);
    const int held = passes;
    std::this_thread::sleep_for(30ms);
    // One pass of slack covers a worker already past the gate.
    EXPECT_LE(passes, held + 1) << "a suspended worker stops at its next safe point";
    t.Resume();
    stop.Set();
    t.Join();
    EXPECT_TRUE(t.IsFinished());
}

TEST(Event, AutoAndManualReset)
{
    CEvent autoReset(false);
    EXPECT_FALSE(autoReset.Wait(0ms));
    autoReset.Set();
    EXPECT_TRUE(autoReset.Wait(0ms));
    EXPECT_FALSE(autoReset.Wait(0ms)) << "auto-reset clears on a successful wait";
    CEvent manual(true);
    manual.Set();
    EXPECT_TRUE(manual.Wait(0ms));
    EXPECT_TRUE(manual.Wait(0ms));
    manual.Reset();
    EXPECT_FALSE(manual.Wait(5ms));
}

} // namespace
