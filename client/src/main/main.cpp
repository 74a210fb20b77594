// The client's entry point: start-up, then the frame loop until the window closes or the
// state is Quit. Nothing is closed explicitly; the process ends with status 0.
#include "core/app/app.hpp"
#include "core/app/frame_loop.hpp"
#include "startup/startup.hpp"

int main(int argc, char** argv) {
    const auto app = quillfen::start_client(argc, argv);
    quillfen::run_frame_loop(*app);
    return 0;
}
