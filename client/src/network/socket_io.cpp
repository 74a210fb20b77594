/*
 * Wraps the socket calls of a connection so that callers see blocking behaviour with time limits.
 * A connect runs in non-blocking mode, polled in short slices against a deadline, and the socket
 * is switched back before it is returned. Writes then block up to the send time-out, which
 * send_all() reports as an errno value.
 */
#include "network/socket_io.hpp"

#include <fcntl.h>       // non-blocking mode, F_DUPFD_CLOEXEC
#include <poll.h>        // waiting for the connect
#include <sys/socket.h>  // connect, send, shutdown, getsockopt
#include <sys/time.h>    // timeval
#include <unistd.h>      // close

#include <algorithm>     // clamp
#include <cerrno>        // errno
#include <system_error>  // error texts

#include "network/socket_platform.hpp"

namespace quillfen::net {

namespace {

bool set_blocking(int fd, bool blocking) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return ::fcntl(fd, F_SETFL, wanted) == 0;
}

// The longest single wait of a connect, so that a stop request is seen soon.
constexpr std::int64_t kConnectWaitSliceMs = 50;

// Waits until the in-progress connect finishes; 0 or the error text's errno (-1: timed out;
// ECANCELED: stopped).
int wait_connected(int fd, std::chrono::milliseconds budget, const std::stop_token& stop) {
    using Clock = std::chrono::steady_clock;
    // A fixed deadline on the steady clock keeps interrupted polls from extending the budget and
    // ignores changes of the system time.
    const auto deadline = Clock::now() + budget;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (stop.stop_requested())
            return ECANCELED;
        if (left.count() <= 0)
            return -1;
        pollfd p{fd, POLLOUT, 0};
        // With 120 ms left and no event, the waits are about 50, 50 and 20 ms, with the stop
        // request checked before each.
        const int n =
            ::poll(&p, 1, static_cast<int>(std::clamp<std::int64_t>(left.count(), 1, kConnectWaitSliceMs)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            continue;  // the loop head decides whether the budget is spent
        // Being writable means the connect has finished, not that it succeeded; SO_ERROR holds the
        // outcome.
        int pending = 0;
        socklen_t length = sizeof pending;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &length) != 0)
            return errno;
        if (pending != 0)
            return pending;
        if ((p.revents & (POLLERR | POLLHUP)) != 0)
            return ECONNREFUSED;
        return 0;
    }
}

}  // namespace

std::string errno_text(int error) {
    return std::generic_category().message(error);
}

ConnectResult connect_with_timeout(const SocketAddress& address, std::chrono::milliseconds budget,
                                   const std::stop_token& stop) {
    const int fd = open_stream_socket(address.storage.ss_family);
    if (fd < 0)
        return errno_text(errno);
    if (!set_blocking(fd, false)) {
        // Saved because close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        return errno_text(error);
    }
    int error = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0) {
        error = errno;
        // A connect interrupted by a signal carries on in the background, so it is waited for like
        // one in progress rather than called again.
        if (error == EINPROGRESS || error == EINTR)
            error = wait_connected(fd, budget, stop);
    }
    // Blocking mode has to be restored: on a non-blocking socket a full send buffer would give
    // EAGAIN at once, which send_error_text() reports as a time-out.
    if (error == 0 && !set_blocking(fd, true))
        error = errno;
    if (error != 0) {
        ::close(fd);
        // The -1 of a spent budget cannot clash with an errno value, as those are positive.
        return error < 0 ? std::string{"connection timed out"} : errno_text(error);
    }
    return fd;
}

int send_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), send_flags());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // If 600 of 1000 bytes were accepted, the next round sends the remaining 400.
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return 0;
}

std::string send_error_text(int error) {
    if (error == EAGAIN || error == EWOULDBLOCK)
        return "send timed out";
    return errno_text(error);
}

bool set_send_timeout(int fd, std::chrono::milliseconds timeout) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    // The remainder below a second becomes microseconds: 1500 ms gives 1 s and 500000 µs. A
    // time-out of zero means no limit to the system.
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    return ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) == 0;
}

int duplicate_socket(int fd) {
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

// The descriptor stays open after this, so its number cannot be reused until close_socket()
// releases it.
void shut_down_socket(int fd) {
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

void close_socket(int fd) {
    if (fd >= 0)
        ::close(fd);
}

}  // namespace quillfen::net
