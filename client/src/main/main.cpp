// The client's entry point: start-up, then the frame loop until the window closes or the
// state is Quit, then the way out (the pending "cfg" write, the connection's threads
// joined); the process ends with status 0.
#include "core/app/app.hpp"
#include "core/app/frame_loop.hpp"
#include "startup/startup.hpp"

int main(int argc, char** argv) {
    const auto app = quillfen::start_client(argc, argv);
    quillfen::run_frame_loop(*app);
    quillfen::stop_client(*app);
    return 0;
}
