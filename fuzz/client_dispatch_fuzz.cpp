// client_dispatch_fuzz: arbitrary bytes as the stream a server sends, received by a fresh
// client (network/stream_client.hpp): cut into frames and decoded as the read loop does,
// every packet through dispatch into a real App (its services and scenes as start-up
// registers them, no window), and after each frame the match's packets applied to a match
// board and the board stepped, as the match scene does every frame.
//
// Nothing may crash or misbehave under the sanitizers, and every input's App must be freed
// whole. Growth is caught by the run's -rss_limit_mb and -malloc_limit_mb (scripts/fuzz.sh).
// Seeds: the scripted test server's match (make_client_dispatch_corpus.cpp).
#include <unistd.h>  // getpid

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "lib/log.hpp"
#include "network/stream_client.hpp"
#include "toolkit/main_thread.hpp"
#include "toolkit/rl_backend.hpp"

namespace {

// The files the App writes (cfg, the assets cache) go here, one folder per process.
std::filesystem::path files_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The match reads the screen's size from the graphics backend, which needs no window.
    quillfen::set_render_thread();
    quillfen::rl_install(quillfen::Point{1600, 900});
    quillfen::log::install(quillfen::log::Level::Off, "/dev/null");
    files_dir =
        std::filesystem::temp_directory_path() / ("quillfen_dispatch_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(files_dir);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(files_dir, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quillfen::testing::StreamClient client{files_dir};
    client.receive(std::span{data, size});
    return 0;
}
