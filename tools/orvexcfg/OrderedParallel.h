#pragma once

// Work on many files at once, results in order: each file is handled by one
// thread from start to end (its own tree, as the library allows), and the
// calling thread takes the results in the order of the files, each as soon as
// those before it are taken. Only a few results wait at any time, so memory
// does not grow with the number of files.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace orvexcfg {

// The threads to use by default: one per core.
inline int coreCount()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Calls take(i, work(i)) for every i from 0 to count - 1, in order of i, on
// the calling thread; work runs on `threads` threads (on the calling thread
// alone when 1) and must not throw.
template <class Result>
void forEachInOrder(int count, int threads, const std::function<Result(int)>& work,
                    const std::function<void(int, Result&)>& take)
{
    if (threads <= 1 || count <= 1) {
        for (int i = 0; i < count; ++i) {
            Result result = work(i);
            take(i, result);
        }
        return;
    }
    threads = std::min(threads, count);
    // Results of the files from `taken` on; a thread starts a file only while
    // it stays within `window` of the next one to be taken.
    const int window = threads * 4;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::optional<Result>> waiting;
    int taken = 0;
    int next = 0;

    auto run = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return next >= count || next < taken + window; });
            if (next >= count)
                return;
            const int index = next++;
            lock.unlock();
            Result result = work(index);
            lock.lock();
            const size_t slot = static_cast<size_t>(index - taken);
            if (waiting.size() <= slot)
                waiting.resize(slot + 1);
            waiting[slot] = std::move(result);
            changed.notify_all();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(run);

    for (int i = 0; i < count; ++i) {
        Result result;
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return !waiting.empty() && waiting.front().has_value(); });
            result = std::move(*waiting.front());
            waiting.pop_front();
            ++taken;
        }
        changed.notify_all();
        take(i, result);
    }
    for (std::thread& thread : pool)
        thread.join();
}

} // namespace orvexcfg
