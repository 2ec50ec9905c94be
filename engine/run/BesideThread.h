// A task run on a second thread beside the caller's own work. When no thread
// can be had, Start answers false and nothing runs: the caller then does the
// task itself. Join waits for the task and raises what it raised; the
// destructor waits too, so a task never outlives what it works on.
#pragma once

#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace kro {

class BesideThread {
public:
    BesideThread() = default;
    ~BesideThread() {
        if (thread_.joinable()) thread_.join();
    }
    BesideThread(const BesideThread&) = delete;
    BesideThread& operator=(const BesideThread&) = delete;

    template <class Task>
    bool Start(Task task) {
        try {
            thread_ = std::thread([this, task = std::move(task)]() mutable {
                try {
                    task();
                } catch (...) {
                    failure_ = std::current_exception();
                }
            });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    bool Running() const { return thread_.joinable(); }

    void Join() {
        if (!thread_.joinable()) return;
        thread_.join();
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace kro
