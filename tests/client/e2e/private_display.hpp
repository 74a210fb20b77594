// private_display: the one way a test gets an X server of its own, so that no other test
// moves its pointer, covers its window or takes its display away.
//
// Display numbers come from a range no other X server of the machine uses (xvfb-run
// starts at 99), and each number is taken under a lock file that the helper holds for the
// test's whole life and releases only once its server has been reaped. A server that is
// ending still removes its socket and lock files; holding the number until then is what
// keeps a second server from being started on it in the meantime. (`Xvfb -displayfd`
// takes no X lock file and picks the first number whose socket it can bind, which is how
// a test could lose its display to a server started beside it.)
#pragma once

#include <sys/types.h>  // pid_t

#include <chrono>      // the window's limit
#include <filesystem>  // the client's standard error
#include <functional>  // the client's preparation
#include <string>      // names, commands
#include <vector>      // the client's arguments

#include "e2e/child_process.hpp"  // the X server

namespace quillfen::e2e {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class PrivateDisplay {
  public:
    // screen: Xvfb's width x height x depth. Starts a server and waits until its display
    // answers; name() is empty when none could be started.
    explicit PrivateDisplay(std::string screen = "1600x1000x24");
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":N", or empty when no server runs.
    const std::string& name() const { return name_; }
    // True when the display answers and its server is still the one started here: the
    // process alive and the display's X lock naming it.
    bool ready();
    // Stops the server and starts another, saying why on the test's output; true when the
    // new one is ready.
    bool restart(const std::string& why);
    // Standard output of the command run with this display.
    std::string run(const std::string& command) const { return shell("DISPLAY=" + name_ + " " + command); }

  private:
    // Takes a free number and starts a server on it; false when none could be started.
    bool start();
    // Starts a server on the number held; false when it ended or did not answer.
    bool start_on(int number);
    // Stops the server and releases its number.
    void stop();

    std::string screen_;
    std::string name_;
    Child server_;
    // The held lock file of the display number, or -1.
    int lock_fd_ = -1;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// True when a client's standard error says it could not open its X display.
bool refused_display(const std::string& stderr_text);

// Starts the program on the display once it is ready (prepare runs in the child, after
// DISPLAY is set and standard error goes to stderr_file) and returns its top-level window
// "Quillfen" once mapped, or 0 when none came within the limit. When the program says it
// could not open the display, the display and the program are restarted once, and the
// test's output says so.
unsigned long start_windowed(PrivateDisplay& display, Child& program, const std::vector<std::string>& argv,
                             const std::function<void()>& prepare, const std::filesystem::path& stderr_file,
                             std::chrono::milliseconds limit = 30s);

}  // namespace quillfen::e2e
