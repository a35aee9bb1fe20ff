#include "Platform/Foundation/DispatchQueue.h"

#include "Platform/Foundation/RunLoop.h"

#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <deque>

namespace fendral {
namespace {

/// Hands work to Qt's pool under a lock of our own, which ThreadSanitizer can see where it cannot see Qt's.
class BackgroundWork : public QRunnable {
public:
    static BackgroundWork& shared() {
        // Never destroyed: the pool may outlive static objects.
        static auto* instance = new BackgroundWork;
        return *instance;
    }

    void add(std::function<void()> work) {
        {
            const std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(work));
            ++unfinished_;
        }
        QThreadPool::globalInstance()->start(this);
    }

    void waitUntilIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return unfinished_ == 0; });
    }

private:
    BackgroundWork() { setAutoDelete(false); }

    void run() override {
        std::unique_lock lock(mutex_);
        std::function<void()> work = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();

        work();
        work = nullptr;

        lock.lock();
        if (--unfinished_ == 0)
            idle_.notify_all();
    }

    /// Static, so that it is there before any thread is and needs no other lock to make it visible.
    static inline constinit std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> waiting_;
    int unfinished_ = 0;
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

    // The caller takes part too, so the loop ends even when the pool is busy.
    const int helpers = std::min(loop->count, QThreadPool::globalInstance()->maxThreadCount()) - 1;
    for (int helper = 0; helper < helpers; ++helper)
        async([loop] { loop->takePart(); });
    loop->takePart();

    std::unique_lock lock(loop->mutex);
    loop->finished.wait(lock, [&] { return loop->finishedCount == loop->count; });
}

void GlobalQueue::waitUntilIdle() const {
    BackgroundWork::shared().waitUntilIdle();
}

} // namespace fendral
