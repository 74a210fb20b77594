/*
 * Turns the byte stream of one socket into packets on the calling thread. Received chunks go into
 * a frame cutter, the frames it completes are decoded, and their packets are passed to the handler
 * before more bytes are received. The cutter lives as long as the loop because a frame may span
 * several receives.
 */
#include "network/read_loop.hpp"

#include <sys/socket.h>  // recv

#include <array>    // the chunk
#include <cerrno>   // errno
#include <span>     // views
#include <utility>  // handing packets on
#include <variant>  // cut results
#include <vector>   // packets

#include "lib/log.hpp"
#include "network/socket_io.hpp"
#include "protocol/bincode.hpp"
#include "protocol/frame_cutter.hpp"

namespace quillfen::net {

ReadEnd run_read_loop(int fd, const PacketHandler& on_packet, std::uint64_t max_body) {
    protocol::FrameCutter cutter{max_body};
    const protocol::BinCode codec;
    std::array<std::uint8_t, kReceiveChunk> chunk{};
    for (;;) {
        const ssize_t n = ::recv(fd, chunk.data(), chunk.size(), 0);
        if (n < 0) {
            // Copied at once, because later calls such as logging may change errno.
            const int error = errno;
            if (error == EINTR)
                continue;
            log::error(kProtocolTarget, "Error reading socket: {}", errno_text(error));
            return ReadEnd::Failed;
        }
        if (n == 0) {
            log::trace(kProtocolTarget, "Force disconnected");
            return ReadEnd::Closed;
        }
        cutter.feed(std::span{chunk.data(), static_cast<std::size_t>(n)});
        // One chunk may hold several frames or just a piece of one. If 4096 bytes bring a frame of
        // 3000 bytes and the first 1096 of a longer one, the first is handed on, then NeedMore
        // leads back to recv while the cutter keeps the rest.
        for (;;) {
            protocol::Cut cut = cutter.next();
            if (std::holds_alternative<protocol::NeedMore>(cut))
                break;
            if (const auto* over = std::get_if<protocol::Oversized>(&cut)) {
                log::error(kProtocolTarget,
                           "Frame of {} bytes is over the limit of {} bytes: dropping the connection",
                           over->announced, over->limit);
                // Frames that came before the oversized one in the same chunk have already been
                // handed on.
                return ReadEnd::Oversized;
            }
            std::vector<Packet> packets = codec.decode(std::get<protocol::Frame>(cut).body);
            // The frame's bytes are not needed beside its packets, nor each packet once handed on.
            cutter.release_taken();
            for (Packet& packet : packets)
                on_packet(std::move(packet));
        }
    }
}

}  // namespace quillfen::net
