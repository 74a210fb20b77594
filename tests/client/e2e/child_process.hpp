// child_process: the processes an end-to-end test starts (the client, the test server, an
// X server, shell commands), waited for by condition with generous limits, never by fixed
// sleeps.
#pragma once

#include <poll.h>      // reading a line with a limit
#include <signal.h>    // stopping a child
#include <sys/wait.h>  // reaping a child
#include <unistd.h>    // fork, exec, pipes

#include <chrono>      // limits
#include <functional>  // conditions, the child's preparation
#include <optional>    // a line, an exit status
#include <string>      // commands and their output
#include <thread>      // polling
#include <vector>      // arguments

namespace quillfen::e2e {

using namespace std::chrono_literals;

// One line from fd within the limit (without its newline), or nothing.
inline std::optional<std::string> read_line(int fd, std::chrono::milliseconds limit) {
    std::string line;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            return std::nullopt;
        if (c == '\n')
            return line;
        line += c;
    }
    return std::nullopt;
}

// Polls until the condition holds or the limit passes.
inline bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (condition())
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return condition();
}

// A child process started with fork and exec; stopped when dropped.
class Child {
  public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(SIGKILL); }

    // Starts program with args; in the child, prepare runs first (directories, descriptors).
    void start(const std::vector<std::string>& argv, const std::function<void()>& prepare) {
        status_.reset();
        pid_ = ::fork();
        if (pid_ == 0) {
            prepare();
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
    }
    pid_t pid() const { return pid_; }
    // True while the process started last has not ended.
    bool running() {
        reap(0);
        return pid_ > 0;
    }
    // The exit status once the process has ended, waiting up to the limit.
    std::optional<int> wait_exit(std::chrono::milliseconds limit) {
        const bool ended = eventually(
            [&] {
                reap(WNOHANG);
                return status_.has_value();
            },
            limit);
        return ended ? status_ : std::nullopt;
    }
    // Sends the signal and waits for the process to end.
    void stop(int signal) {
        if (pid_ > 0) {
            ::kill(pid_, signal);
            reap(0, true);
        }
    }

  private:
    // Collects the exit status of an ended child; blocking waits for it.
    void reap(int options, bool blocking = false) {
        if (pid_ <= 0)
            return;
        int status = 0;
        if (::waitpid(pid_, &status, blocking ? 0 : (options | WNOHANG)) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = -1;
        }
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Standard output of a shell command, once it has ended.
inline std::string shell(const std::string& command) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    Child sh;
    sh.start({"/bin/sh", "-c", command}, [&] {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
    });
    ::close(fds[1]);
    std::string out;
    char chunk[512];
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;)
        out.append(chunk, static_cast<std::size_t>(n));
    ::close(fds[0]);
    sh.wait_exit(30s);
    return out;
}

}  // namespace quillfen::e2e
