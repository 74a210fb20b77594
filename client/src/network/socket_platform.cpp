/*
 * Creates stream sockets and picks send flags per platform, so that a write to a closed connection
 * returns an error instead of ending the process by a signal.
 */
#include "network/socket_platform.hpp"

#include <fcntl.h>       // FD_CLOEXEC on macOS
#include <sys/socket.h>  // socket, setsockopt
#include <unistd.h>      // close

#include <cerrno>  // keeping errno across close

namespace quillfen::net {

#if defined(__linux__)

int open_stream_socket(int family) {
    // Setting close-on-exec at creation leaves no gap in which another thread's fork and exec
    // could inherit the socket.
    return ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

int send_flags() {
    return MSG_NOSIGNAL;
}

#else

int open_stream_socket(int family) {
    const int fd = ::socket(family, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    bool ok = ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
#ifdef SO_NOSIGPIPE
    int on = 1;
    ok = ok && ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on) == 0;
#endif
    if (!ok) {
        // close() may change errno, which the caller reads for the reason.
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

int send_flags() {
#ifdef MSG_NOSIGNAL
    return MSG_NOSIGNAL;
#else
    return 0;
#endif
}

#endif

}  // namespace quillfen::net
