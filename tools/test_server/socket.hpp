// socket: an owned POSIX socket and the few blocking operations the test server needs.
//
// `Socket` closes its descriptor when destroyed; it moves, never copies. Writes never
// raise SIGPIPE (MSG_NOSIGNAL); waits are poll() with a time limit.
#pragma once

#include <chrono>   // time limits
#include <cstdint>  // bytes
#include <span>     // buffers
#include <utility>  // std::exchange

namespace quillfen::test_server {

class Socket {
  public:
    Socket() = default;
    // Takes ownership of an open descriptor (-1 for none).
    explicit Socket(int fd) : fd_(fd) {}
    Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { close(); }

    // The descriptor, -1 when closed.
    int fd() const { return fd_; }
    // True while a descriptor is held.
    bool is_open() const { return fd_ >= 0; }
    // Closes the descriptor (no effect when closed).
    void close();

    // Writes every byte with one send() call per attempt; false when the peer is gone.
    bool send_all(std::span<const std::uint8_t> bytes) const;

    // True when a read would not block within the time limit (data, end or error).
    bool wait_readable(std::chrono::milliseconds limit) const;

    // Reads what is there, at most buffer.size() bytes: the count, 0 at the peer's end,
    // -1 on an error (an interrupted read is repeated).
    long receive(std::span<std::uint8_t> buffer) const;

  private:
    int fd_ = -1;
};

// Marks a new descriptor close-on-exec and, where the platform needs it, SIGPIPE-free.
void set_socket_flags(int fd);

}  // namespace quillfen::test_server
