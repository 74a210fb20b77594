#include "network/network_manager.hpp"

#include <span>    // one packet
#include <vector>  // the frame

#include "lib/log.hpp"
#include "network/socket_io.hpp"
#include "protocol/bincode.hpp"

namespace quillfen {

NetworkManager::NetworkManager(std::shared_ptr<ServiceContainer> registry)
    : services(std::move(registry)), socket(std::make_shared<SocketCell>(kNoSocket)) {}

bool NetworkManager::send(const Packet& packet) {
    auto fd = socket->lock();
    if (*fd == kNoSocket)
        return false;
    return send_locked(*fd, packet);
}

bool NetworkManager::send_locked(int& fd, const Packet& packet) {
    const std::vector<std::uint8_t> frame = protocol::BinCode{}.encode(std::span{&packet, 1});
    if (frame.empty())
        return false;
    if (const int error = net::send_all(fd, frame); error != 0) {
        log::error(kNetworkTarget, "Error sending message: {}", net::send_error_text(error));
        // Part of a frame may be on the wire: the stream is unusable, end the connection.
        net::shut_down_socket(fd);
        net::close_socket(fd);
        fd = kNoSocket;
        return false;
    }
    return true;
}

}  // namespace quillfen
