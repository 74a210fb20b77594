/*
 * Turns a text into an IP address, and an address with a port into the form the socket calls take.
 * resolve_server_address tries parse_ip_literal first and goes to the blocking resolver only when
 * that finds nothing; both build their result through from_v4 and from_v6. Address bytes stay in
 * network order from end to end, so with_port converts the port alone.
 */
#include "core/files/server_address.hpp"

#include <arpa/inet.h>   // inet_pton, inet_ntop
#include <netdb.h>       // getaddrinfo
#include <netinet/in.h>  // sockaddr_in, sockaddr_in6

#include <cstring>  // memcpy
#include <memory>   // the resolver's list

namespace quillfen {

namespace {

IpAddress from_v4(const in_addr& a) {
    IpAddress ip;
    ip.family = IpAddress::Family::V4;
    // Copies four bytes; the other twelve stay zero, which the defaulted comparison relies on,
    // since it compares all sixteen.
    std::memcpy(ip.bytes.data(), &a, sizeof a);
    return ip;
}

IpAddress from_v6(const in6_addr& a) {
    IpAddress ip;
    ip.family = IpAddress::Family::V6;
    std::memcpy(ip.bytes.data(), &a, sizeof a);
    return ip;
}

}  // namespace

IpAddress IpAddress::loopback_v4() {
    IpAddress ip;
    ip.bytes[0] = 127;
    ip.bytes[3] = 1;
    return ip;
}

std::string IpAddress::text() const {
    // The longest IPv6 text and its final NUL fit here, so an IPv4 text does too.
    char buffer[INET6_ADDRSTRLEN] = {};
    const int af = family == Family::V4 ? AF_INET : AF_INET6;
    if (::inet_ntop(af, bytes.data(), buffer, sizeof buffer) == nullptr)
        return "?";
    return buffer;
}

std::string SocketAddress::text() const {
    // The brackets keep the colons of an IPv6 address apart from the one before the port.
    const std::string host = ip.family == IpAddress::Family::V6 ? "[" + ip.text() + "]" : ip.text();
    return host + ":" + std::to_string(port);
}

std::variant<IpAddress, std::monostate> parse_ip_literal(std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        return std::monostate{};
    const std::string z{text};
    in_addr v4{};
    if (::inet_pton(AF_INET, z.c_str(), &v4) == 1)
        return from_v4(v4);
    in6_addr v6{};
    if (::inet_pton(AF_INET6, z.c_str(), &v6) == 1)
        return from_v6(v6);
    return std::monostate{};
}

ResolveResult resolve_server_address(std::string_view text) {
    // Repeated here because parse_ip_literal reports a NUL as "no literal", after which the
    // resolver would look up the text cut at that NUL.
    if (text.find('\0') != std::string_view::npos)
        return ResolveError::Unresolvable;
    const auto literal = parse_ip_literal(text);
    if (const auto* ip = std::get_if<IpAddress>(&literal))
        return *ip;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Limits the answer to stream sockets; with no type set, the same address can be listed once
    // for each socket type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string host{text};
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return ResolveError::Unresolvable;
    // Frees the whole list on every return below; the addresses are copied out before that
    // happens.
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner{found, &::freeaddrinfo};
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr != nullptr)
            return from_v4(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr);
        if (a->ai_family == AF_INET6 && a->ai_addr != nullptr)
            return from_v6(reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr);
    }
    return ResolveError::NoIpAddress;
}

SocketAddress with_port(const IpAddress& ip, std::uint16_t port) {
    SocketAddress out;
    out.ip = ip;
    out.port = port;
    if (ip.family == IpAddress::Family::V4) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        std::memcpy(&a.sin_addr, ip.bytes.data(), sizeof a.sin_addr);
        // The generic storage is larger than either family's structure, so length records how many
        // of its bytes count.
        std::memcpy(&out.storage, &a, sizeof a);
        out.length = sizeof a;
    } else {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(port);
        std::memcpy(&a.sin6_addr, ip.bytes.data(), sizeof a.sin6_addr);
        std::memcpy(&out.storage, &a, sizeof a);
        out.length = sizeof a;
    }
    return out;
}

}  // namespace quillfen
