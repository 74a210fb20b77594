// read_loop: the receiving side of one connection: blocking receives of up to 4096 bytes
// into a frame cutter, each complete frame decoded with BinCode and every packet handed
// to the caller in order, on the calling thread, before the next receive. A packet is
// moved to the caller, and a large frame's bytes are given back before its packets are
// handed on, so no frame is held twice.
//
// It returns when the connection ends: the server closed it ("Force disconnected",
// trace), a receive failed ("Error reading socket: {}", error; interrupted receives are
// repeated), or a header announced a body above the frame limit (error record; the
// stream cannot be resynchronised, so the connection is given up, and the buffer never
// grows past one frame plus one chunk). Records carry the target "common::protocol".
#pragma once

#include <cstddef>     // chunk size
#include <cstdint>     // the frame limit
#include <functional>  // the packet handler

#include "messages/packet.hpp"
#include "protocol/frame_layout.hpp"

namespace quillfen::net {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Bytes asked for by one receive.
inline constexpr std::size_t kReceiveChunk = 4096;
// Target of the read loop's records.
inline constexpr std::string_view kProtocolTarget = "common::protocol";

// Why the read loop returned.
enum class ReadEnd : std::uint8_t { Closed, Failed, Oversized };

// Called once per received packet, in arrival order; the packet is the handler's to keep
// (moved out of the decoded frame, never copied).
using PacketHandler = std::function<void(Packet&&)>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Reads the connection until it ends, dispatching every packet; frame bodies above
// max_body end the connection.
ReadEnd run_read_loop(int fd, const PacketHandler& on_packet,
                      std::uint64_t max_body = protocol::kMaxFrameBody);

}  // namespace quillfen::net
