/*
 * Opens a TCP socket bound to a loopback address and hands out the connections that arrive on it.
 * The constructor checks the address, stores it without brackets and calls open; reopen repeats
 * only that last step after a close. A failure to listen is not thrown but kept as text in error_.
 */
#include "listener.hpp"

#include <arpa/inet.h>   // inet_pton
#include <netinet/in.h>  // sockaddr_in, sockaddr_in6
#include <sys/socket.h>  // socket, bind, listen, accept

#include <cerrno>   // errno
#include <cstring>  // strerror

namespace quillfen::test_server {

std::optional<std::string> loopback_address(const std::string& text) {
    std::string bare = text;
    if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']')
        bare = bare.substr(1, bare.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, bare.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127 ? std::optional{bare} : std::nullopt;
    in6_addr v6{};
    if (inet_pton(AF_INET6, bare.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) ? std::optional{bare} : std::nullopt;
    return std::nullopt;
}

Listener::Listener(const std::string& address, std::uint16_t port) : port_(port) {
    const auto bare = loopback_address(address);
    if (!bare) {
        error_ = "not a loopback address: " + address;
        return;
    }
    address_ = *bare;
    open();
}

bool Listener::reopen() {
    return is_open() || open();
}

bool Listener::open() {
    // Large enough for either family; getsockname later writes the bound address into the same
    // storage.
    sockaddr_storage storage{};
    socklen_t length = 0;
    const bool v6 = address_.find(':') != std::string::npos;
    if (v6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(port_);
        inet_pton(AF_INET6, address_.c_str(), &a->sin6_addr);
        length = sizeof(sockaddr_in6);
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        a->sin_port = htons(port_);
        inet_pton(AF_INET, address_.c_str(), &a->sin_addr);
        length = sizeof(sockaddr_in);
    }
    Socket s{::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0)};
    if (s.is_open())
        set_socket_flags(s.fd());
    // Without this, binding the same port again after close() can fail while earlier connections
    // linger in TIME_WAIT.
    const int one = 1;
    if (!s.is_open() || ::setsockopt(s.fd(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
        ::bind(s.fd(), reinterpret_cast<sockaddr*>(&storage), length) != 0 || ::listen(s.fd(), 8) != 0) {
        error_ = std::string("cannot listen: ") + std::strerror(errno);
        return false;
    }
    // When port 0 was asked for, the kernel's choice is stored here, so a later reopen() binds
    // that same port again.
    if (::getsockname(s.fd(), reinterpret_cast<sockaddr*>(&storage), &length) == 0) {
        port_ = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port
                         : reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
    }
    error_.clear();
    // Moved in only once the socket listens, so a failed attempt leaves socket_ untouched.
    socket_ = std::move(s);
    return true;
}

std::optional<Socket> Listener::accept(std::chrono::milliseconds limit) {
    if (!socket_.is_open() || !socket_.wait_readable(limit))
        return std::nullopt;
    const int fd = ::accept(socket_.fd(), nullptr, nullptr);
    if (fd < 0)
        return std::nullopt;
    set_socket_flags(fd);
    return Socket{fd};
}

}  // namespace quillfen::test_server
