// server_address: the game server's IP address, and how App's start-up finds it from the
// text given on the command line (or the built-in host name).
//
// A text is taken as a dotted-decimal IPv4 literal, else as an IPv6 literal, else handed
// to the system resolver (stream sockets) as a host name, whose first IPv4 or IPv6 answer
// is taken. A port never belongs in the text; the connection adds its own. The resolver
// call blocks until it answers.
#pragma once

#include <array>        // address bytes
#include <cstdint>      // bytes and ports
#include <string>       // texts
#include <string_view>  // inputs
#include <variant>      // resolution results

#include <sys/socket.h>  // sockaddr_storage, socklen_t

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The port of the game server.
inline constexpr std::uint16_t kServerPort = 63444;

#ifdef QUILLFEN_DEFAULT_SERVER_HOST
inline constexpr std::string_view kDefaultServerHost = QUILLFEN_DEFAULT_SERVER_HOST;
#else
// The game server's host name used when no server_addr argument is given. A deployment
// builds with -DQUILLFEN_DEFAULT_SERVER_HOST="\"its.host\""; a development build talks
// to a server on this machine.
inline constexpr std::string_view kDefaultServerHost = "localhost";
#endif

// An IPv4 or IPv6 address, without port.
struct IpAddress {
    enum class Family : std::uint8_t { V4, V6 };

    Family family = Family::V4;
    // Network byte order; an IPv4 address uses the first four bytes.
    std::array<std::uint8_t, 16> bytes{};

    bool operator==(const IpAddress&) const = default;

    // 127.0.0.1.
    static IpAddress loopback_v4();
    // The usual text: "192.168.1.10", "::1".
    std::string text() const;
};

// An address with a port, ready for connect(2).
struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
    IpAddress ip;
    std::uint16_t port = 0;

    // "192.168.1.10:63444", "[::1]:63444".
    std::string text() const;
};

// Why a text gave no address.
enum class ResolveError : std::uint8_t {
    Unresolvable,  // the resolver failed, or the text holds a NUL byte
    NoIpAddress,   // the resolver answered without any IPv4 or IPv6 address
};

using ResolveResult = std::variant<IpAddress, ResolveError>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The address when the text is an IPv4 or IPv6 literal (no resolver call).
std::variant<IpAddress, std::monostate> parse_ip_literal(std::string_view text);

// The literal's address, or the first IPv4/IPv6 answer of the resolver for a host name.
ResolveResult resolve_server_address(std::string_view text);

// The address with a port.
SocketAddress with_port(const IpAddress& ip, std::uint16_t port);

}  // namespace quillfen
