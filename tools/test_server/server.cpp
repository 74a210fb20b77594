/*
 * Accepts connections one after another and carries out each one's refusal or session before
 * accepting the next, all on the thread that calls run(). The waits here are cut into short slices
 * so that the shared stop flag is noticed soon, and the session receives the same flag. The served
 * world is built once, in the constructor.
 */
#include "server.hpp"

#include <array>   // the drop buffer
#include <thread>  // the pause

#include "bundle.hpp"

namespace quillfen::test_server {

namespace {
constexpr std::chrono::milliseconds kSlice{50};
}

Server::Server(const std::string& address, std::uint16_t port, Scenario scenario, Recorder& recorder,
               std::size_t extra_cards)
    : listener_(address, port), scenario_(std::move(scenario)), recorder_(recorder) {
    // The extra cards bring no art: the bundle, and so its checksum, stays the default
    // world's whatever the catalogue's size, as a server's cached bundle would.
    world_.bundle = synthesize_bundle(default_catalogue());
    world_.catalogue = large_catalogue(extra_cards);
    // Taken from the bundle stored above, so it must follow that assignment.
    world_.bundle_crc = bundle_crc(world_.bundle);
}

void Server::run() {
    std::uint64_t served = 0;
    while (!stop_ && (scenario_.max_connections == 0 || served < scenario_.max_connections)) {
        auto socket = listener_.accept(kSlice);
        if (!socket)
            continue;
        // Counted before serving, and refused connections count towards the limit too.
        ++served;
        serve(std::move(*socket), served);
    }
}

void Server::serve(Socket socket, std::uint64_t number) {
    // Numbers in the record start at 1, scripts at 0.
    const ConnectionScript& script = scenario_.script_for(number - 1);
    recorder_.note("connected " + std::to_string(number));
    using Refuse = ConnectionScript::Refuse;
    switch (script.refuse) {
        case Refuse::Close:
            socket.close();
            break;
        case Refuse::Pause: {
            socket.close();
            // Closing the accepted socket alone would leave the port listening, and new attempts
            // would still connect.
            listener_.close();
            const auto until = std::chrono::steady_clock::now() + script.pause;
            // A pause shorter than a slice is slept at its own length, so 20 ms does not grow to
            // 50.
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(kSlice, script.pause));
            if (!listener_.reopen())
                recorder_.note(listener_.error());
            break;
        }
        case Refuse::Hold: {
            std::array<std::uint8_t, 4096> drop{};
            while (!stop_) {
                // Reading is how the client's leaving is noticed: a result of zero or less ends
                // the hold.
                if (socket.wait_readable(kSlice) && socket.receive(drop) <= 0)
                    break;
            }
            break;
        }
        case Refuse::No:
            Session(std::move(socket), scenario_, script, world_, recorder_, stop_).run();
            break;
    }
    recorder_.note("closed " + std::to_string(number));
}

}  // namespace quillfen::test_server
