// server: the test server's accept loop: one connection at a time, each run by the
// scenario's script for its number (session.hpp), until stopped or until the scenario's
// connection limit is reached.
//
// Connection events are recorded as "# connected N" and "# closed N" (N from 1).
// Refusals: "close" closes the accepted socket at once; "hold" keeps it open and reads
// and drops what arrives, never answering, until the client leaves; "pause" closes it
// and stops listening for the pause, so that attempts in that time are refused.
#pragma once

#include <atomic>   // the stop flag
#include <cstdint>  // ports and counts
#include <string>   // addresses and errors

#include "listener.hpp"
#include "recorder.hpp"
#include "scenario.hpp"
#include "session.hpp"

namespace quillfen::test_server {

class Server {
  public:
    // Listens on the loopback address and port (0: a free port) with the default world and
    // extra_cards more catalogue cards (large_catalogue).
    Server(const std::string& address, std::uint16_t port, Scenario scenario, Recorder& recorder,
           std::size_t extra_cards = 0);

    // True when the server listens; error() tells why not.
    bool is_open() const { return listener_.is_open(); }
    const std::string& error() const { return listener_.error(); }
    // The port listened on.
    std::uint16_t port() const { return listener_.port(); }
    // The served world (catalogue, bundle, checksum).
    const World& world() const { return world_; }

    // Serves connections until stop() or the connection limit.
    void run();
    // Asks run() to return soon; safe from any thread and from a signal handler.
    void stop() { stop_ = true; }

  private:
    void serve(Socket socket, std::uint64_t number);

    Listener listener_;
    Scenario scenario_;
    Recorder& recorder_;
    World world_;
    std::atomic<bool> stop_{false};
};

}  // namespace quillfen::test_server
