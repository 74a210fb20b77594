#include "e2e/private_display.hpp"

#include <fcntl.h>     // lock files
#include <sys/file.h>  // flock
#include <unistd.h>

#include <cctype>    // window ids
#include <cstdio>    // the test's output
#include <fstream>   // the X lock's pid, the client's standard error
#include <iterator>  // reading a file whole
#include <string>
#include <utility>

namespace quillfen::e2e {

namespace {

// The display numbers of private servers: [kFirstDisplay, kFirstDisplay + kDisplayCount).
constexpr int kFirstDisplay = 420;
constexpr int kDisplayCount = 400;
// How long a new server has to answer.
constexpr auto kAnswerLimit = 20s;

std::string lock_path(int number) {
    return "/tmp/quillfen-display-" + std::to_string(number) + ".lock";
}

// The pid the X server wrote into the display's X lock file, or -1.
pid_t x_lock_owner(int number) {
    std::ifstream in{"/tmp/.X" + std::to_string(number) + "-lock"};
    long pid = -1;
    in >> pid;
    return in ? static_cast<pid_t>(pid) : -1;
}

}  // namespace

PrivateDisplay::PrivateDisplay(std::string screen) : screen_(std::move(screen)) {
    start();
}

PrivateDisplay::~PrivateDisplay() {
    stop();
}

bool PrivateDisplay::ready() {
    if (name_.empty() || !server_.running())
        return false;
    const int number = std::stoi(name_.substr(1));
    return x_lock_owner(number) == server_.pid() && !run("xdotool getdisplaygeometry 2>/dev/null").empty();
}

bool PrivateDisplay::restart(const std::string& why) {
    const std::string old = name_;
    stop();
    const bool started = start();
    std::printf("[ display  ] %s: private display %s replaced by %s\n", why.c_str(), old.c_str(),
                started ? name_.c_str() : "nothing (none could be started)");
    std::fflush(stdout);
    return started && ready();
}

bool PrivateDisplay::start() {
    // Tests side by side start their search at different numbers, so they seldom meet.
    const int offset = static_cast<int>(::getpid() % kDisplayCount);
    for (int i = 0; i < kDisplayCount; ++i) {
        const int number = kFirstDisplay + (offset + i) % kDisplayCount;
        const int fd = ::open(lock_path(number).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        lock_fd_ = fd;
        if (start_on(number))
            return true;
        stop();
    }
    return false;
}

bool PrivateDisplay::start_on(int number) {
    const std::string display = ":" + std::to_string(number);
    // A display number given without -displayfd: the server takes its X lock file, so it
    // ends at once when another server holds the number. -noreset keeps it from resetting
    // each time its last client (xdotool) leaves.
    const int lock = lock_fd_;
    server_.start({"/usr/bin/Xvfb", display, "-screen", "0", screen_, "-nolisten", "tcp", "-noreset"}, [&] {
        // The server holds the number too: should the test be killed, the number stays
        // taken until the orphaned server ends.
        ::fcntl(lock, F_SETFD, 0);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
    });
    name_ = display;
    return eventually([&] { return ready() || !server_.running(); }, kAnswerLimit) && ready();
}

void PrivateDisplay::stop() {
    server_.stop(SIGTERM);
    name_.clear();
    if (lock_fd_ >= 0) {
        ::close(lock_fd_);
        lock_fd_ = -1;
    }
}

bool refused_display(const std::string& stderr_text) {
    return stderr_text.find("Failed to open display") != std::string::npos;
}

namespace {

std::string whole_file(const std::filesystem::path& path) {
    std::ifstream in{path, std::ios::binary};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's mapped window, 0 once it has ended or the limit passed.
unsigned long wait_window(PrivateDisplay& display, Child& program, std::chrono::milliseconds limit) {
    unsigned long window = 0;
    eventually(
        [&] {
            const std::string found =
                display.run("xdotool search --onlyvisible --name '^Quillfen$' 2>/dev/null");
            if (!found.empty() && std::isdigit(static_cast<unsigned char>(found.front())))
                window = std::stoul(found);
            return window != 0 || !program.running();
        },
        limit);
    return window;
}

}  // namespace

unsigned long start_windowed(PrivateDisplay& display, Child& program, const std::vector<std::string>& argv,
                             const std::function<void()>& prepare, const std::filesystem::path& stderr_file,
                             std::chrono::milliseconds limit) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!display.ready() && !display.restart("the display does not answer before the client starts"))
            return 0;
        const std::string name = display.name();
        const std::string err = stderr_file.string();
        program.start(argv, [&] {
            ::setenv("DISPLAY", name.c_str(), 1);
            const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (fd >= 0)
                ::dup2(fd, STDERR_FILENO);
            prepare();
        });
        if (const unsigned long window = wait_window(display, program, limit))
            return window;
        if (attempt > 0 || !refused_display(whole_file(stderr_file)))
            break;
        program.stop(SIGKILL);
        display.restart("the client could not open the display");
    }
    std::printf("[ display  ] no client window on %s; the client's standard error:\n%s\n",
                display.name().c_str(), whole_file(stderr_file).c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace quillfen::e2e
