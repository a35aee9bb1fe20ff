#include "Platform/Foundation/DispatchQueue.h"

#include "Platform/Foundation/RunLoop.h"

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace fendral {
namespace {

/// Runs work on threads of its own. Qt's pool would be enough but for one thing: when a thread cannot be started, the
/// work that was meant for it never runs and the pool waits for it for ever.
class BackgroundWork {
public:
    static BackgroundWork& shared() {
        // Never destroyed: its threads outlive static objects.
        static auto* instance = new BackgroundWork;
        return *instance;
    }

    void add(std::function<void()> work) {
        std::unique_lock lock(mutex_);
        ++unfinished_;
        // A waiting thread is woken for it, or a new one started; failing both, a busy one takes it when it is done.
        if (maxThreadCount_ > 0 && (idleCount_ > 0 || startThread() || threadCount_ > 0)) {
            waiting_.push_back(std::move(work));
            if (idleCount_ > 0) {
                --idleCount_;
                ++summonedCount_;
                changed_.notify_one();
            }
            return;
        }
        // No thread will come for it.
        run(std::move(work), lock);
    }

    void waitUntilIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return unfinished_ == 0; });
    }

    int maxThreadCount() {
        const std::lock_guard lock(mutex_);
        return maxThreadCount_;
    }

    void setMaxThreadCount(int count) {
        const std::lock_guard lock(mutex_);
        maxThreadCount_ = std::max(count, 0);
        // Those that are busy leave once nothing is waiting.
        const int leaving = std::min(idleCount_, threadCount_ - maxThreadCount_);
        if (leaving > 0) {
            idleCount_ -= leaving;
            threadCount_ -= leaving;
            leavingCount_ += leaving;
            changed_.notify_all();
        }
    }

private:
    BackgroundWork() = default;

    /// False when the limit has been reached, or when the system has no thread to give.
    bool startThread() {
        if (threadCount_ >= maxThreadCount_)
            return false;
        try {
            std::thread([this] { serve(); }).detach();
        } catch (const std::exception&) {
            return false;
        }
        ++threadCount_;
        return true;
    }

    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!waiting_.empty()) {
                runNext(lock);
            } else if (threadCount_ > maxThreadCount_) {
                --threadCount_;
                return;
            } else {
                ++idleCount_;
                changed_.wait(lock, [this] { return summonedCount_ > 0 || leavingCount_ > 0; });
                if (leavingCount_ > 0) {
                    --leavingCount_;
                    return;
                }
                --summonedCount_;
            }
        }
    }

    /// Both are called with the lock held, and return with it held.
    void runNext(std::unique_lock<std::mutex>& lock) {
        std::function<void()> work = std::move(waiting_.front());
        waiting_.pop_front();
        run(std::move(work), lock);
    }

    void run(std::function<void()> work, std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        work();
        work = nullptr;

        lock.lock();
        if (--unfinished_ == 0)
            idle_.notify_all();
    }

    std::mutex mutex_;
    /// Wakes a thread that waits for work, or tells it to leave.
    std::condition_variable changed_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> waiting_;
    int unfinished_ = 0;
    int maxThreadCount_ = QThread::idealThreadCount();
    int threadCount_ = 0;
    /// Of the threads, those that wait for work and have not yet been woken for any.
    int idleCount_ = 0;
    /// Wakings that are due: for work, and to leave.
    int summonedCount_ = 0;
    int leavingCount_ = 0;
};

/// Iterations that any number of threads take turns at. One that comes late finds none left and never touches `work`.
struct Loop {
    void takePart() {
        int done = 0;
        for (int index = next++; index < count; index = next++, ++done)
            (*work)(index);

        const std::lock_guard lock(mutex);
        finishedCount += done;
        if (finishedCount == count)
            finished.notify_all();
    }

    int count = 0;
    const std::function<void(int)>* work = nullptr;
    std::atomic<int> next = 0;
    std::mutex mutex;
    std::condition_variable finished;
    int finishedCount = 0;
};

} // namespace

void MainQueue::async(std::function<void()> work) const {
    RunLoop::main().perform(std::move(work));
}

void MainQueue::asyncAfter(TimeInterval delay, std::function<void()> work) const {
    RunLoop::main().perform(std::move(work), delay);
}

void GlobalQueue::async(std::function<void()> work) const {
    BackgroundWork::shared().add(std::move(work));
}

void GlobalQueue::concurrentPerform(int count, const std::function<void(int)>& work) const {
    const auto loop = std::make_shared<Loop>();
    loop->count = std::max(count, 0);
    loop->work = &work;

    // The caller takes part too, so the loop ends even when every thread is busy.
    const int helpers = std::min(loop->count, maxThreadCount()) - 1;
    for (int helper = 0; helper < helpers; ++helper)
        async([loop] { loop->takePart(); });
    loop->takePart();

    std::unique_lock lock(loop->mutex);
    loop->finished.wait(lock, [&] { return loop->finishedCount == loop->count; });
}

void GlobalQueue::waitUntilIdle() const {
    BackgroundWork::shared().waitUntilIdle();
}

int GlobalQueue::maxThreadCount() {
    return BackgroundWork::shared().maxThreadCount();
}

void GlobalQueue::setMaxThreadCount(int count) {
    BackgroundWork::shared().setMaxThreadCount(count);
}

} // namespace fendral
