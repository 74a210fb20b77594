// listener: the test server's listening socket on a loopback address.
//
// Accepts only loopback addresses: IPv4 127.0.0.0/8 ("127.0.0.5") and IPv6 ::1 (written
// "::1" or "[::1]"), so parallel tests each take their own 127.0.0.N on the client's
// fixed port. Port 0 picks a free port (for unit tests); port() tells which.
#pragma once

#include <chrono>    // accept time limit
#include <cstdint>   // the port
#include <optional>  // accept results
#include <string>    // addresses and errors

#include "socket.hpp"

namespace quillfen::test_server {

class Listener {
  public:
    // Binds and listens; on failure is_open() is false and error() tells why.
    Listener(const std::string& address, std::uint16_t port);

    // True when the socket listens.
    bool is_open() const { return socket_.is_open(); }
    // Why the socket does not listen ("" when it does).
    const std::string& error() const { return error_; }
    // The port bound (the chosen one when 0 was asked for).
    std::uint16_t port() const { return port_; }
    // The address text without brackets ("127.0.0.5", "::1").
    const std::string& address() const { return address_; }

    // Stops listening: connection attempts are refused until reopen().
    void close() { socket_.close(); }
    // Listens again on the same address and port; false (with error()) on failure.
    bool reopen();

    // The next connection, or nothing when none arrives within the limit.
    std::optional<Socket> accept(std::chrono::milliseconds limit);

  private:
    bool open();

    std::string address_;
    std::uint16_t port_;
    std::string error_;
    Socket socket_;
};

// The address text without brackets when it names a loopback address, else nothing.
std::optional<std::string> loopback_address(const std::string& text);

}  // namespace quillfen::test_server
