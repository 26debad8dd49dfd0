#pragma once
// A call run in a child process whose memory may grow by a bounded amount only. A call that
// reads far more than it should (a file of gigabytes taken into memory) fails there at once with
// an allocation refused, and the test reports it in one line, instead of eating the machine's
// memory, or ending the test program, before it can fail.

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quarnel::test {

struct BoundedCall {
    std::optional<std::string> text; //!< what the call returned; nullopt when it did not return
    std::string failure;             //!< why it did not
};

//! Runs `call` in a child process whose address space may grow by `extraBytes` beyond what it
//! holds when it starts; the call's text comes back through a pipe.
inline BoundedCall callWithinMemory(std::size_t extraBytes, const std::function<std::string()>& call)
{
    BoundedCall result;
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        result.failure = "no pipe to the child";
        return result;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        result.failure = "no child process";
        return result;
    }
    if (child == 0) {
        ::close(channel[0]);
        // the child's address space now, in pages (the first figure of statm)
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + extraBytes;
        if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max)
            limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_AS, &limit);
        std::string message;
        char kind = 'r';
        try {
            message = call();
        } catch (const std::bad_alloc&) {
            kind = 'm';
        } catch (...) {
            kind = 'x';
        }
        message.insert(message.begin(), kind);
        for (std::size_t written = 0; written < message.size();) {
            const ssize_t n = ::write(channel[1], message.data() + written, message.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string received;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string bound = std::to_string(extraBytes >> 20) + " MiB";
    if (received.empty())
        result.failure = WIFSIGNALED(status) ? "the call ended its process with signal " + std::to_string(WTERMSIG(status))
                                             : "the call ended its process without a word";
    else if (received[0] == 'm')
        result.failure = "the call asked for more memory than " + bound;
    else if (received[0] == 'x')
        result.failure = "the call threw an exception";
    else
        result.text = received.substr(1);
    return result;
}

} // namespace quarnel::test
