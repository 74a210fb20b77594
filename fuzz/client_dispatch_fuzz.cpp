// client_dispatch_fuzz: arbitrary bytes as the stream a server sends, cut into frames and
// decoded as the read loop does; every packet goes through dispatch into a real App (its
// services and scenes as start-up registers them, no window), and after each frame the
// match's packets are applied to a match board and the board takes a frame's step, as the
// match scene does every frame.
//
// Nothing may crash or misbehave under the sanitizers, and each input starts from a fresh
// App whose memory must all come back. Growth is caught by the run's -rss_limit_mb and
// -malloc_limit_mb (scripts/fuzz.sh). Seeds: the scripted test server's match
// (make_client_dispatch_corpus.cpp).
#include <unistd.h>  // getpid

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/app/app.hpp"
#include "core/scene_inboxes.hpp"
#include "lib/log.hpp"
#include "match/match_frame.hpp"
#include "match/match_input.hpp"
#include "match/match_messages.hpp"
#include "match/pvp_state.hpp"
#include "network/network_manager.hpp"
#include "protocol/bincode.hpp"
#include "protocol/frame_cutter.hpp"
#include "services/service_container.hpp"
#include "startup/startup.hpp"
#include "toolkit/main_thread.hpp"
#include "toolkit/rl_backend.hpp"

namespace {

using namespace quillfen;

constexpr Point kScreen{1600, 900};
// The files the App writes (cfg, the assets cache) go here, one folder per process.
std::filesystem::path files_dir;

// One client as start-up builds it, without a window and without a connection.
struct Client {
    Client() {
        register_connection_and_scenes(services);
        network = services->get<NetworkManager>();
        app = std::make_shared<App>(services, client_scenes(*services));
        app->files.assets = AssetsCachePaths::in(files_dir);
        app->files.config = files_dir / "cfg";
        services->register_service(app);
    }

    // What the match scene does in one frame: drain its inbox onto the board, then step it.
    void match_frame() {
        MatchFrame frame{*app, coins, BoardGeometry{kScreen, Point{kScreen.x / 2, kScreen.y / 2}},
                         [](std::string_view, float) {}};
        {
            auto inbox = services->get<MatchInbox>();
            auto queue = inbox->queue.lock();
            while (!queue->empty()) {
                Packet packet = std::move(queue->front());
                queue->pop_front();
                apply_match_packet(board, packet, frame);
            }
        }
        MatchInput input;
        input.screen = kScreen;
        input.mouse = Point{kScreen.x / 2, kScreen.y / 2};
        input.now = std::chrono::system_clock::time_point{std::chrono::seconds{1'700'000'000}} + elapsed;
        elapsed += std::chrono::milliseconds{16};
        (void)update_match_board(board, dragging, input, 1.0f / 60.0f);
    }

    // The services hold the registry: it is freed only once they are released.
    ~Client() { services->release_all(); }

    std::shared_ptr<ServiceContainer> services = ServiceContainer::create({"quillfen"});
    std::shared_ptr<NetworkManager> network;
    std::shared_ptr<App> app;
    PvpState board;
    Guarded<std::vector<CoinSprite>> coins;
    bool dragging = false;
    std::chrono::milliseconds elapsed{0};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The match reads the screen's size from the graphics backend, which needs no window.
    set_render_thread();
    rl_install(kScreen);
    log::install(log::Level::Off, "/dev/null");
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
    Client client;
    protocol::FrameCutter cutter;
    cutter.feed(std::span{data, size});
    for (protocol::Cut cut = cutter.next(); std::holds_alternative<protocol::Frame>(cut);
         cut = cutter.next()) {
        auto packets = protocol::BinCode::decode_body(std::get<protocol::Frame>(cut).body);
        if (!packets.ok())
            continue;
        for (Packet& packet : packets.value())
            client.network->on_server_message(std::move(packet));
        client.match_frame();
    }
    return 0;
}
