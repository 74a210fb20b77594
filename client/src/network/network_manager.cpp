/*
 * Carries packets from calling threads to one socket through a queue of encoded frames. A sender
 * encodes its packet, queues it and returns, while the writer thread started by attach() pops the
 * frames and writes them out. attach() and detach() close the queue and join the old writer under
 * writer_lock_, so two writers never share the queue. A failed write closes the queue and shuts
 * the socket down, and sends are then refused until the next attach().
 */
#include "network/network_manager.hpp"

#include <span>     // one packet
#include <utility>  // move

#include "lib/log.hpp"
#include "network/socket_io.hpp"
#include "protocol/bincode.hpp"

namespace quillfen {

namespace {

net::Frame encode(const Packet& packet) {
    return protocol::BinCode{}.encode(std::span{&packet, 1});
}

// The writer thread of one connection: writes the queue out until it closes or a write
// fails, which ends the connection.
void write_out(net::SendQueue& queue, int fd, const std::stop_token& stop) {
    while (std::optional<net::Frame> frame = queue.pop(stop)) {
        const int error = net::send_all(fd, *frame);
        // Called before the error check so that a failed write also clears the in-flight mark.
        // open() does not reset it, so a mark left set would keep flush() waiting on the next
        // connection.
        queue.written();
        if (error != 0) {
            log::error(kNetworkTarget, "Error sending message: {}", net::send_error_text(error));
            // Part of a frame may be on the wire: the stream is unusable, end the connection.
            queue.close();
            net::shut_down_socket(fd);
            return;
        }
    }
}

}  // namespace

NetworkManager::NetworkManager(std::shared_ptr<ServiceContainer> registry) : services(std::move(registry)) {}

NetworkManager::~NetworkManager() {
    detach();
}

bool NetworkManager::send(const Packet& packet) {
    net::Frame frame = encode(packet);
    if (frame.empty())
        return false;
    // Read before the move empties the frame; the record of a dropped packet still needs the size.
    const std::size_t size = frame.size();
    switch (queue_.push(std::move(frame))) {
        case net::SendQueue::Push::Queued:
            return true;
        case net::SendQueue::Push::Closed:
            return false;
        case net::SendQueue::Push::Full:
            log::warn(kNetworkTarget, "Send queue full ({} bytes waiting): {} of {} bytes dropped",
                      queue_.waiting_bytes(),
                      std::visit([](const auto& p) { return p.wire_name; },
                                 static_cast<const Packet::wire_variant&>(packet)),
                      size);
            return false;
    }
    return false;
}

void NetworkManager::attach(int fd, const std::vector<Packet>& first) {
    std::vector<net::Frame> frames;
    frames.reserve(first.size());
    for (const Packet& packet : first)
        frames.push_back(encode(packet));
    const std::scoped_lock lock{writer_lock_};
    queue_.close();
    if (writer_.joinable()) {
        writer_.request_stop();
        writer_.join();
    }
    // Must follow the join: a writer still running for the old connection could otherwise pop
    // these first frames and write them to the old descriptor.
    queue_.open(std::move(frames));
    writer_fd_ = fd;
    writer_ = std::jthread{[this, fd](const std::stop_token& stop) { write_out(queue_, fd, stop); }};
}

void NetworkManager::detach() {
    const std::scoped_lock lock{writer_lock_};
    queue_.close();
    if (writer_.joinable()) {
        writer_.request_stop();
        writer_.join();
    }
    // With the descriptor forgotten, a later drop_connection() does nothing instead of shutting
    // down a socket that has since been given the same number.
    writer_fd_ = kNoSocket;
}

bool NetworkManager::attached() const {
    return queue_.is_open();
}

bool NetworkManager::flush(std::chrono::milliseconds limit) {
    return queue_.drain(limit);
}

void NetworkManager::drop_connection() {
    const std::scoped_lock lock{writer_lock_};
    net::shut_down_socket(writer_fd_);
}

}  // namespace quillfen
