// session: one client connection of the test server, run by its connection script.
//
// Reads the client's bytes with the shared frame cutter, decodes every packet with the
// shared codec, records it (recorder.hpp), and either hands it to the waiting "expect"
// step or answers it by the first matching rule. Frames are written whole, split into
// chunks with a delay, or batched and written together (the write mode). The session
// ends when the client closes, the script closes, an expected packet does not come in
// time (recorded as "# timeout waiting for <name>"), or the server is stopped.
#pragma once

#include <atomic>    // the stop flag
#include <chrono>    // deadlines
#include <cstdint>   // bytes
#include <optional>  // the packet waited for
#include <vector>    // buffers

#include "catalogue.hpp"
#include "inventory_script.hpp"
#include "messages/packet.hpp"
#include "model/assets_file.hpp"
#include "protocol/frame_cutter.hpp"
#include "recorder.hpp"
#include "scenario.hpp"
#include "socket.hpp"

namespace quillfen::test_server {

// What the server serves: the world and its bundle with the bundle's checksum.
struct World {
    Catalogue catalogue;
    AssetsFile bundle;
    std::uint32_t bundle_crc = 0;
};

class Session {
  public:
    // A session over the accepted socket; every reference must outlive run().
    Session(Socket socket, const Scenario& scenario, const ConnectionScript& script, const World& world,
            Recorder& recorder, const std::atomic<bool>& stop);

    // Runs the script and then answers by the rules until the connection ends.
    void run();

  private:
    using Clock = std::chrono::steady_clock;
    enum class Pumped { Found, Timeout, Closed };

    // Reads and handles packets until one of the wanted tag arrives (Found), the deadline
    // passes, or the connection ends.
    Pumped pump(Clock::time_point deadline, const std::vector<std::size_t>& wanted);
    // Records and handles every complete frame buffered; true when the wanted packet came.
    bool drain(const std::vector<std::size_t>& wanted);
    // Answers a packet by the first matching rule.
    void answer(const Packet& packet);
    // Runs one step; false when the connection is over.
    bool run_step(const Step& step);
    void send_reply(const step::Send& send, const Packet* request);
    void misbehave(const step::Misbehave& m);
    // Writes bytes according to the write mode.
    void write(const std::vector<std::uint8_t>& bytes);
    void flush();

    Socket socket_;
    const Scenario& scenario_;
    const ConnectionScript& script_;
    const World& world_;
    Recorder& recorder_;
    const std::atomic<bool>& stop_;
    protocol::FrameCutter cutter_;
    step::WriteMode mode_;
    std::vector<std::uint8_t> batch_;
    std::optional<Packet> last_expected_;
    InventoryAnswers inventory_;
    bool closed_ = false;
};

}  // namespace quillfen::test_server
