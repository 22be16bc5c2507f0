/*
 * Runs a task on a thread of its own while the caller's thread waits in the installed Waiting
 * callback, which polls an atomic flag that the worker sets when the task returns.
 */
#include "base/long_work.h"

#include <atomic>
#include <thread>

namespace kw {
namespace {

Waiting& TheWaiting() {
    static Waiting waiting;
    return waiting;
}

}  // namespace

void SetWaiting(Waiting waiting) { TheWaiting() = std::move(waiting); }

bool HasWaiting() { return static_cast<bool>(TheWaiting()); }

bool RunLongWork(const wxString& what, const std::function<bool()>& work) {
    std::atomic<bool> done{false};
    bool result = false;
    std::thread worker([&] {
        result = work();
        done = true;
    });
    if (TheWaiting()) TheWaiting()(what, [&done] { return done.load(); });
    // result is read only after join, which orders it after the worker's write. With no Waiting
    // set, the join alone does the waiting.
    worker.join();
    return result;
}

}  // namespace kw
