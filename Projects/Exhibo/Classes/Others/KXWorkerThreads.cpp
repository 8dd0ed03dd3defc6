/*
 * Keeps every started thread in one registry until it has been joined. A worker marks itself done
 * as its last step, and the next start() joins and removes such workers, so the list does not grow
 * with finished threads. The mutex guards the list, while the flags are atomic and can be read
 * without it.
 */
#include "Others/KXWorkerThreads.h"

#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace exhibo {

namespace {

struct Worker
{
    std::thread thread;
    std::atomic<bool> done{false};
};

struct Registry
{
    std::mutex mutex;
    std::list<std::unique_ptr<Worker>> workers;
    std::atomic<bool> stopping{false};

    // Under the mutex: joins the workers that are done.
    void reap()
    {
        for (auto it = workers.begin(); it != workers.end();) {
            if ((*it)->done.load()) {
                (*it)->thread.join();
                it = workers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Joins every worker, including those that start more workers while being joined.
    void join()
    {
        for (;;) {
            std::list<std::unique_ptr<Worker>> taken;
            {
                std::lock_guard lock(mutex);
                // The list is emptied under the mutex but joined outside it: a worker calling
                // start() needs the mutex, and would otherwise wait for a thread that waits for
                // it. The loop then picks up what was started meanwhile.
                taken.swap(workers);
            }
            if (taken.empty())
                return;
            for (auto &worker : taken)
                worker->thread.join();
        }
    }
};

Registry &registry()
{
    static Registry *instance = new Registry; // never destroyed: threads may outlive static destruction order
    return *instance;
}

} // namespace

bool KXWorkerThreads::start(std::function<void()> work)
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    // Tested under the mutex, so a start either adds its worker before stopAll() takes the list or
    // sees the flag.
    if (r.stopping.load())
        return false;
    r.reap();
    auto worker = std::make_unique<Worker>();
    // The pointer stays valid for the thread, as a Worker is destroyed only after its join.
    Worker *raw = worker.get();
    raw->thread = std::thread([raw, work = std::move(work)]() mutable {
        work();
        work = nullptr; // captured objects go before the thread counts as done
        raw->done.store(true);
    });
    r.workers.push_back(std::move(worker));
    return true;
}

bool KXWorkerThreads::stopping()
{
    return registry().stopping.load();
}

void KXWorkerThreads::stopAll()
{
    registry().stopping.store(true);
    registry().join();
}

void KXWorkerThreads::resume()
{
    registry().stopping.store(false);
}

void KXWorkerThreads::joinAll()
{
    registry().join();
}

int KXWorkerThreads::runningCount()
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    int count = 0;
    for (const auto &worker : r.workers)
        count += worker->done.load() ? 0 : 1;
    return count;
}

} // namespace exhibo
