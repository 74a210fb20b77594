#include "network/network_manager.hpp"

#include <sys/socket.h>  // send

#include <cerrno>        // errno
#include <cstring>       // strerror
#include <span>          // one packet
#include <system_error>  // error texts
#include <vector>        // the frame

#include "lib/log.hpp"
#include "protocol/bincode.hpp"

namespace quillfen {

namespace {

constexpr std::string_view kTarget = "client::network";

#ifdef MSG_NOSIGNAL
// A peer that went away gives EPIPE, not a signal that ends the process.
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
// Without MSG_NOSIGNAL the connection sets SO_NOSIGPIPE on the socket itself.
constexpr int kSendFlags = 0;
#endif

// Writes every byte (a partial write would corrupt the stream); 0 or the failing errno.
int send_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), kSendFlags);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace

NetworkManager::NetworkManager(std::shared_ptr<ServiceContainer> registry)
    : services(std::move(registry)), socket(std::make_shared<SocketCell>(kNoSocket)) {}

void NetworkManager::send(const Packet& packet) {
    auto fd = socket->lock();
    if (*fd == kNoSocket)
        return;
    const std::vector<std::uint8_t> frame = protocol::BinCode{}.encode(std::span{&packet, 1});
    if (frame.empty())
        return;
    if (const int error = send_all(*fd, frame); error != 0)
        log::error(kTarget, "Error sending message: {}", std::generic_category().message(error));
}

}  // namespace quillfen
