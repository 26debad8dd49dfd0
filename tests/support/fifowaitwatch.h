#pragma once
// A watch over a named pipe while this thread runs a call that must never wait on it (the
// program's start, a read of a program file). Opening a pipe for reading without O_NONBLOCK
// sleeps until a writer comes; the watch looks every few milliseconds whether this thread
// sleeps in an open, and when it does and the pipe has a reader, it opens the pipe for
// writing, which lets that open return, and records that it had to. So a call that waits
// fails its test at once instead of holding the suite, and a call that does not wait is never
// released by chance: the watch opens the pipe only while this thread sleeps in an open, which
// a call that opened the pipe without waiting never does while it holds the pipe.

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace quarnel::test {

class FifoWaitWatch {
public:
    //! Watches `pipe` for the thread that makes the watch.
    explicit FifoWaitWatch(std::filesystem::path pipe)
        : pipe_(std::move(pipe)), watched_(::gettid()), watcher_([this] { watch(); })
    {
    }
    FifoWaitWatch(const FifoWaitWatch&) = delete;
    FifoWaitWatch& operator=(const FifoWaitWatch&) = delete;
    ~FifoWaitWatch() { stop(); }

    //! Ends the watch; whether the watched thread was waiting on the pipe and was let go.
    bool stop()
    {
        done_ = true;
        if (watcher_.joinable())
            watcher_.join();
        return released_;
    }

private:
    //! The watched thread sleeps in an open system call; when its state cannot be read (no
    //! such file in /proc), every moment counts as one.
    bool watchedSleepsInOpen() const
    {
        std::ifstream call("/proc/self/task/" + std::to_string(watched_) + "/syscall");
        std::string number;
        if (!(call >> number))
            return true;
        return number == std::to_string(SYS_openat) || number == std::to_string(SYS_open)
#ifdef SYS_openat2
               || number == std::to_string(SYS_openat2)
#endif
            ;
    }

    void watch()
    {
        // bounded: a call that neither waits nor returns within a minute is another fault
        for (int look = 0; look < 6000 && !done_; ++look) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!watchedSleepsInOpen())
                continue;
            // succeeds only while the pipe has a reader, and then lets a waiting open return
            const int writer = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                released_ = true;
                ::close(writer);
            }
        }
    }

    std::filesystem::path pipe_;
    pid_t watched_;
    std::atomic<bool> done_{false};
    std::atomic<bool> released_{false};
    std::thread watcher_;
};

} // namespace quarnel::test
