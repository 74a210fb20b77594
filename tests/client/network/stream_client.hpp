// stream_client: a client as start-up builds it (its services, scenes and App; no window, no
// connection) that takes a server's byte stream: frames cut and decoded as the read loop
// does, every packet through dispatch, and after each frame the match scene's work (its
// inbox drained onto a board, then one step of the board). Shared by the dispatch fuzz
// target and the test of its seeds. The backend must be installed (the match reads the
// screen's size from it).
#pragma once

#include <chrono>      // the board's clock
#include <filesystem>  // the App's files
#include <memory>      // services
#include <span>        // the stream
#include <string>      // sound names
#include <variant>     // cut results
#include <vector>      // coins

#include "core/app/app.hpp"
#include "core/scene_inboxes.hpp"
#include "match/match_frame.hpp"
#include "match/match_input.hpp"
#include "match/match_messages.hpp"
#include "match/pvp_state.hpp"
#include "network/network_manager.hpp"
#include "protocol/bincode.hpp"
#include "protocol/frame_cutter.hpp"
#include "services/service_container.hpp"
#include "startup/startup.hpp"

namespace quillfen::testing {

class StreamClient {
  public:
    // The App's files (cfg, the assets cache) go into files.
    explicit StreamClient(const std::filesystem::path& files, Point screen = {1600, 900}) : screen_(screen) {
        register_connection_and_scenes(services);
        network = services->get<NetworkManager>();
        app = std::make_shared<App>(services, client_scenes(*services));
        app->files.assets = AssetsCachePaths::in(files);
        app->files.config = files / "cfg";
        services->register_service(app);
    }
    StreamClient(const StreamClient&) = delete;
    StreamClient& operator=(const StreamClient&) = delete;
    // The services hold the registry: it is freed only once they are released.
    ~StreamClient() { services->release_all(); }

    // Receives the stream; frames that do not decode are skipped, a header over the limit ends it.
    void receive(std::span<const std::uint8_t> stream) {
        protocol::FrameCutter cutter;
        cutter.feed(stream);
        for (protocol::Cut cut = cutter.next(); std::holds_alternative<protocol::Frame>(cut);
             cut = cutter.next()) {
            auto packets = protocol::BinCode::decode_body(std::get<protocol::Frame>(cut).body);
            if (!packets.ok())
                continue;
            for (Packet& packet : packets.value())
                network->on_server_message(std::move(packet));
            match_frame();
        }
    }

    // What the match scene does in one frame: drain its inbox onto the board, then step it.
    void match_frame() {
        const Point centre{screen_.x / 2, screen_.y / 2};
        MatchFrame frame{*app, coins, BoardGeometry{screen_, centre}, [](std::string_view, float) {}};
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
        input.screen = screen_;
        input.mouse = centre;
        input.now = std::chrono::system_clock::time_point{std::chrono::seconds{1'700'000'000}} + elapsed_;
        elapsed_ += std::chrono::milliseconds{16};
        (void)update_match_board(board, dragging_, input, 1.0f / 60.0f);
    }

    std::shared_ptr<ServiceContainer> services = ServiceContainer::create({"quillfen"});
    std::shared_ptr<NetworkManager> network;
    std::shared_ptr<App> app;
    PvpState board;
    Guarded<std::vector<CoinSprite>> coins;

  private:
    Point screen_;
    bool dragging_ = false;
    std::chrono::milliseconds elapsed_{0};
};

}  // namespace quillfen::testing
