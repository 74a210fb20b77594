/*
 * Sends, receives and waits on one owned descriptor, repeating calls that a signal interrupts.
 * Without MSG_NOSIGNAL, a descriptor must pass through set_socket_flags before its first send, or
 * a vanished peer can raise SIGPIPE. Failures come back as return values, not exceptions.
 */
#include "socket.hpp"

#include <fcntl.h>       // close-on-exec
#include <poll.h>        // poll
#include <sys/socket.h>  // send, recv
#include <unistd.h>      // close

#include <cerrno>  // EINTR

namespace quillfen::test_server {

namespace {
#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;  // the descriptor carries SO_NOSIGPIPE instead (set_no_sigpipe)
#endif
}  // namespace

void set_socket_flags(int fd) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
#ifdef SO_NOSIGPIPE
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &one, sizeof one);
#endif
}

Socket& Socket::operator=(Socket&& other) noexcept {
    // Without this check, self-assignment would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// fd_ becomes -1 first, so a later call or the destructor cannot close a reused number.
void Socket::close() {
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}

bool Socket::send_all(std::span<const std::uint8_t> bytes) const {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send() may take only part: if 4 of 10 bytes go, the next pass offers 6 from offset 4.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, kSendFlags);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool Socket::wait_readable(std::chrono::milliseconds limit) const {
    pollfd p{fd_, POLLIN, 0};
    for (;;) {
        const int r = ::poll(&p, 1, static_cast<int>(limit.count()));
        if (r < 0 && errno == EINTR)
            continue;
        return r > 0;
    }
}

long Socket::receive(std::span<std::uint8_t> buffer) const {
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR)
            continue;
        return static_cast<long>(n);
    }
}

}  // namespace quillfen::test_server
