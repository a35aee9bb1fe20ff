// A program of its own, for it makes and destroys the application object: what the background queue was given runs to
// its end while the application object goes, and its threads end with it, as with Qt's pool.

#include "Platform/Foundation/DispatchQueue.h"

#include <QCoreApplication>
#include <condition_variable>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

namespace {

std::mutex mutex;
std::condition_variable changed;
bool isQuitting = false;

long threadCount() {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

} // namespace

int main(int argc, char** argv) {
    // A sanitizer starts a thread of its own with the first other one.
    std::thread([] {}).join();
    const long threadsBefore = threadCount();
    bool endedWithApplication = false;
    {
        QCoreApplication application(argc, argv);
        // The work begins, and is still under way when the application object starts to go.
        fendral::DispatchQueue::global().async([&] {
            std::unique_lock lock(mutex);
            changed.wait(lock, [] { return isQuitting; });
            volatile double sum = 0;
            for (int step = 0; step < 20'000'000; ++step)
                sum = sum + step;
            endedWithApplication = QCoreApplication::instance() != nullptr;
        });
        // Called as the application object goes, before the queue is finished, which was set up with the application.
        qAddPostRoutine([] {
            const std::lock_guard lock(mutex);
            isQuitting = true;
            changed.notify_all();
        });
    }
    const long threadsAfter = threadCount();

    int failures = 0;
    if (!endedWithApplication) {
        std::cerr << "Background work outlived the application object.\n";
        ++failures;
    }
    if (threadsAfter != threadsBefore) {
        std::cerr << threadsAfter - threadsBefore << " threads outlived the application object.\n";
        ++failures;
    }
    return failures;
}
