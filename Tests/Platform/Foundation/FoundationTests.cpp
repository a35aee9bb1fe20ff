/*
 * Exercises the main and global queues, weak callbacks and localized bundles. Main queue work runs
 * only when the test lets time pass, so order and due times can be checked exactly, whereas global
 * queue work runs on real threads and is counted through atomics or under a lock. Some work throws
 * on purpose, to show that it neither stops other work nor leaves calls of a loop running. The
 * thread limit is shared by the process, so tests that change it set it anew before they end.
 */
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Object.h"
#include "Platform/Foundation/RunLoop.h"
#include "Support/FailingAllocation.h"
#include "Support/TouchDriver.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <gmock/gmock.h>
#include <thread>

namespace fendral::test {
namespace {

TEST(RunLoop, RunsWorkInOrderAtTheTimeItIsDue) {
    const TimeInterval start = Clock::now();
    std::vector<std::string> log;
    // Queued first but due last, so the log must follow the due times and not the order of
    // queueing.
    DispatchQueue::main().asyncAfter(0.2, [&] {
        // The clock reads the exact due time during the work, although the wait that reaches it
        // runs on to 0.25.
        EXPECT_DOUBLE_EQ(Clock::now(), start + 0.2);
        log.emplace_back("late");
        DispatchQueue::main().asyncAfter(0.05, [&] { log.emplace_back("nested"); });
    });
    DispatchQueue::main().async([&] { log.emplace_back("first"); });
    DispatchQueue::main().async([&] { log.emplace_back("second"); });
    // Queueing alone runs nothing, even on the thread that will do the work later.
    EXPECT_TRUE(log.empty());

    wait(0.19);
    EXPECT_THAT(log, testing::ElementsAre("first", "second"));
    // 0.19 + 0.06 = 0.25 is just enough for "late" at 0.2 and for "nested", which counts its 0.05
    // from there.
    wait(0.06);
    EXPECT_THAT(log, testing::ElementsAre("first", "second", "late", "nested"));
}

TEST(RunLoop, BackgroundWorkWakesQtsEventLoop) {
    // This test waits for a real thread, so the clock has to run by itself.
    Clock::setManual(false);
    QEventLoop loop;
    std::thread::id worker;
    DispatchQueue::global().async([&] {
        worker = std::this_thread::get_id();
        DispatchQueue::main().async([&] { loop.quit(); });
    });
    // Blocks until the worker's hop to the main queue quits the loop. If that hop didn't wake Qt,
    // this call would not return.
    loop.exec();
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(DispatchQueue, ConcurrentLoopsVisitEveryIndexOnceEvenWhenNested) {
    std::vector<std::atomic<int>> visits(40 * 40);
    // Outer calls hold their threads while their inner loops run, so an inner loop that merely
    // waited for a free thread could wait forever.
    DispatchQueue::global().concurrentPerform(40, [&](int outer) {
        // Outer 1 and inner 5 count in slot 1 * 40 + 5 = 45. Each pair has its own slot, so a
        // missed or repeated visit shows.
        DispatchQueue::global().concurrentPerform(40, [&](int inner) { ++visits[outer * 40 + inner]; });
    });
    EXPECT_TRUE(std::ranges::all_of(visits, [](const auto& count) { return count == 1; }));
}

TEST(DispatchQueue, WorkRunsOnceOnAsManyThreadsAsCanBeHadAndOnTheCallerWithoutAny) {
    const int cores = GlobalQueue::maxThreadCount();
    // Lowering the limit lets threads go that are already there.
    for (const int threads : {cores, 1, 0, cores}) {
        SCOPED_TRACE(threads);
        GlobalQueue::setMaxThreadCount(threads);
        std::vector<std::atomic<int>> runs(8);
        // Turns false when work runs on a thread other than the one that queued it.
        std::atomic<bool> isOnCaller = true;
        for (auto& count : runs) {
            DispatchQueue::global().async([&, caller = std::this_thread::get_id()] {
                ++count;
                isOnCaller = isOnCaller && std::this_thread::get_id() == caller;
            });
        }
        // With a limit of 0, async has run the work itself before returning, so the counts are
        // complete without any waiting.
        if (threads == 0) {
            // Waiting for work that nobody runs would never end.
            ASSERT_TRUE(std::ranges::all_of(runs, [](const auto& count) { return count == 1; }));
            EXPECT_TRUE(isOnCaller);
        }
        DispatchQueue::global().waitUntilIdle();
        EXPECT_TRUE(std::ranges::all_of(runs, [](const auto& count) { return count == 1; }));
        EXPECT_EQ(isOnCaller, threads == 0);

        std::vector<std::atomic<int>> visits(20 * 20);
        // Under a limit of 0 the calling thread has to make all 400 visits itself.
        DispatchQueue::global().concurrentPerform(20, [&](int outer) {
            DispatchQueue::global().concurrentPerform(20, [&](int inner) { ++visits[outer * 20 + inner]; });
        });
        EXPECT_TRUE(std::ranges::all_of(visits, [](const auto& count) { return count == 1; }));
    }
    GlobalQueue::setMaxThreadCount(cores);
}

TEST(DispatchQueue, WorkThatThrowsEndsAloneAndCountsAsDone) {
    const int cores = GlobalQueue::maxThreadCount();
    for (const int threads : {0, cores}) {
        SCOPED_TRACE(threads);
        GlobalQueue::setMaxThreadCount(threads);
        std::atomic<int> runs = 0;
        // The exceptions must end inside the queue. They may not reach this thread, even where the
        // work runs within async, nor leave waitUntilIdle counting work that ended early.
        DispatchQueue::global().async([] { throw std::runtime_error("no picture"); });
        DispatchQueue::global().async([] { throw std::bad_alloc(); });
        DispatchQueue::global().async([&] { ++runs; });
        DispatchQueue::global().waitUntilIdle();
        EXPECT_EQ(runs, 1);
    }
    GlobalQueue::setMaxThreadCount(cores);
}

TEST(DispatchQueue, AConcurrentLoopThatThrowsStopsAndThrowsOnceNoCallIsLeft) {
    // At least two, so the helper case has threads to throw on even with a single core.
    const int cores = std::max(GlobalQueue::maxThreadCount(), 2);
    const auto caller = std::this_thread::get_id();
    struct Case {
        const char* thrower;
        int threads;
    };
    // Without threads there is no helper to throw, so a limit of 0 is tried with the caller only.
    for (const Case& test : {Case{"caller", 0}, Case{"caller", cores}, Case{"helper", cores}}) {
        const bool isThrownOnCaller = test.thrower == std::string("caller");
        const int threads = test.threads;
        SCOPED_TRACE(std::string(test.thrower) + " with " + std::to_string(threads) + " threads");
        GlobalQueue::setMaxThreadCount(threads);
        std::vector<std::atomic<int>> calls(1000);
        std::atomic<int> running = 0;
        std::atomic<bool> hasThrown = false;
        try {
            DispatchQueue::global().concurrentPerform(int(calls.size()), [&](int index) {
                ++calls[index];
                ++running;
                const bool isOnCaller = std::this_thread::get_id() == caller;
                // Calls on the other side don't throw. They go on to the wait below and are still
                // busy when the exception is under way.
                if (!hasThrown && isOnCaller == isThrownOnCaller) {
                    hasThrown = true;
                    // The throw skips the countdown at the end of the call, so it is done here.
                    --running;
                    throw std::runtime_error("no picture");
                }
                // The others keep on for a while after the throw, and need the loop's function until they end.
                while (!hasThrown && threads > 0) {
                }
                // Being volatile, the sum can't be optimised away, and the call lasts for a while
                // after the throw.
                volatile double sum = 0;
                for (int step = 0; step < 200'000; ++step)
                    sum = sum + step;
                --running;
            });
            ADD_FAILURE() << "nothing was thrown";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "no picture");
            // Zero means that the exception came out only after the last call had ended. The calls
            // use locals of this test, so none may outlive the loop.
            EXPECT_EQ(running, 0);
        }
        EXPECT_TRUE(std::ranges::all_of(calls, [](const auto& count) { return count <= 1; }));
        // Some of the 1000 indices must remain unvisited, which shows that the loop gave up the
        // rest.
        EXPECT_LT(std::ranges::count_if(calls, [](const auto& count) { return count == 1; }), int(calls.size()));
    }
    GlobalQueue::setMaxThreadCount(cores);
}

TEST(DispatchQueue, RaisingTheLimitStartsThreadsForWorkThatWaits) {
    const int cores = GlobalQueue::maxThreadCount();
    GlobalQueue::setMaxThreadCount(1);
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    bool isReleased = false;
    // Each item counts itself and then keeps its thread until released, so the number started is
    // the number of threads in use.
    for (int item = 0; item < 3; ++item) {
        DispatchQueue::global().async([&] {
            std::unique_lock lock(mutex);
            ++started;
            changed.notify_all();
            // Waiting gives up the lock, which lets the other items in to count themselves.
            changed.wait(lock, [&] { return isReleased; });
        });
    }
    {
        std::unique_lock lock(mutex);
        // The first item holds the only allowed thread, so the other two are still queued.
        changed.wait(lock, [&] { return started == 1; });
    }
    // All three run at once, while the first still holds its thread.
    GlobalQueue::setMaxThreadCount(3);
    {
        std::unique_lock lock(mutex);
        // The time limit turns a thread that never starts into a failed check instead of a hanging
        // test.
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return started == 3; }));
        // Reached even if the check above fails, since the waiting items would otherwise never
        // end.
        isReleased = true;
        changed.notify_all();
    }
    // Must come before the locals go out of scope, because the items refer to the mutex and the
    // condition.
    DispatchQueue::global().waitUntilIdle();
    GlobalQueue::setMaxThreadCount(cores);
}

TEST(RunLoop, ReservedWorkArrivesWhenNoMemoryIsLeft) {
    std::vector<std::string> log;
    // Whatever memory the work needs is set aside here, while there still is some.
    RunLoop::Reserved reserved = MainQueue::reserve([&] { log.emplace_back("arrived"); });
    bool couldAllocate = true;
    std::thread([&] {
        // Starts inside the thread, so that creating the thread is not what fails.
        const auto failing = test::FailingAllocation::nth(1);
        DispatchQueue::main().async(std::move(reserved));
        couldAllocate = !failing.hasFailed();
    }).join();
    EXPECT_TRUE(couldAllocate);
    // The work is already due, so no time has to pass.
    wait(0);
    EXPECT_THAT(log, testing::ElementsAre("arrived"));
}

TEST(Weak, ReachesAnObjectFromItsConstructorUntilItsDestructor) {
    struct Counter : Object {
        // Made and called before make_shared has returned an owner, and this early call already
        // counts.
        explicit Counter(int& count) : increment(weakly([&count] { ++count; })) { increment(); }
        ~Counter() override { increment(); }
        std::function<void()> increment;
    };
    int count = 0;
    auto counter = std::make_shared<Counter>(count);
    const Weak<Counter> weak = counter->shared_from_this();
    // A copy, so it can still be called after the object and its own member are gone.
    const auto increment = counter->increment;
    increment();
    EXPECT_EQ(weak.lock(), counter);

    counter = nullptr;
    increment();
    // One from the constructor and one from the call during the object's life. The calls in the
    // destructor and after it add nothing.
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(weak.lock());
}

TEST(Bundle, PicksTheBestLanguageAndStaysInsideItsFolder) {
    const QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    const auto write = [&](const std::string& language, const std::string& table) {
        // The folders have to exist first, because opening a stream doesn't create them.
        std::filesystem::create_directories(root / "Texts.bundle" / (language + ".lproj"));
        std::ofstream(root / "Texts.bundle" / (language + ".lproj") / "Localizable.strings") << table;
    };
    write("en", R"("hello" = "Hello";)");
    // Comment marks count only outside quotes. Both commented entries must be skipped, while the
    // slashes within the value are text and its escaped quotes don't end it.
    write("de", "/* \"hello\" = \"no\"; */\n\"hello\" = \"Grüß \\\"dich\\\"; // ja\"; // \"hello\" = \"no\";");
    write("zh-Hans", R"("hello" = "你好";)");
    const Bundle bundle = Bundle::at(root / "Texts.bundle").value();

    // Finnish has no table, so German is next. zh-CN finds zh-Hans but zh-TW doesn't, and it ends
    // at English just like an empty list.
    for (const auto& [languages, text] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"fi", "de-AT"}, "Grüß \"dich\"; // ja"}, {{"zh-CN"}, "你好"}, {{"zh-TW"}, "Hello"}, {{}, "Hello"}}) {
        Bundle::setPreferredLanguages(languages);
        EXPECT_EQ(bundle.localizedString("hello"), text);
    }
    EXPECT_EQ(bundle.localizedString("missing", "fallback"), "fallback");
    // No such table was written, so the key itself comes back.
    EXPECT_EQ(bundle.localizedString("hello", "", "OtherTable"), "hello");

    EXPECT_TRUE(bundle.pathForResource("de", "lproj"));
    // This path and the absolute one below lead to the very folder found above. They are refused
    // for how they are written, not because nothing is there.
    EXPECT_FALSE(bundle.pathForResource("../Texts.bundle/de", "lproj"));
    EXPECT_FALSE(bundle.pathForResource((root / "Texts.bundle/de").string(), "lproj"));
    EXPECT_FALSE(bundle.pathForResource("..", ""));
    EXPECT_FALSE(Bundle::at(root / "nothing"));
}

} // namespace
} // namespace fendral::test
