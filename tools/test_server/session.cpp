/*
 * Runs one connection: its scripted steps first, then answers by the rules until the client
 * leaves. Steps that wait go through pump, which reads the socket into the frame cutter, while
 * drain decodes the complete frames and either gives a packet to the waiting step or passes it to
 * answer. Outgoing bytes meet in write, which applies the current write mode; batched bytes stay
 * in batch_ until flush. closed_ is the shared end signal, set by a lost connection, a timeout or
 * a close step and tested before further work.
 */
#include "session.hpp"

#include <algorithm>  // the wanted tags
#include <array>      // the receive chunk
#include <thread>     // sleeping between split writes

#include "match_script.hpp"
#include "misbehaviour.hpp"
#include "packet_names.hpp"
#include "protocol/bincode.hpp"
#include "protocol/frame_body.hpp"
#include "protocol/frame_layout.hpp"
#include "replies.hpp"
#include "wire/text_form.hpp"

namespace quillfen::test_server {

namespace {

constexpr std::chrono::milliseconds kSlice{50};  // how often a wait looks at the stop flag

std::string body_error_text(const protocol::BodyError& e) {
    return "frame body ends " + std::to_string(e.additional) + " bytes early at packet " +
           std::to_string(e.packet);
}

}  // namespace

Session::Session(Socket socket, const Scenario& scenario, const ConnectionScript& script, const World& world,
                 Recorder& recorder, const std::atomic<bool>& stop)
    : socket_(std::move(socket)),
      scenario_(scenario),
      script_(script),
      world_(world),
      recorder_(recorder),
      stop_(stop),
      inventory_(scenario.inventory, world.catalogue) {}

// A step that returns false ends the script, not always the connection: the rules go on answering
// unless closed_ or the stop flag is set.
void Session::run() {
    bool going = true;
    do {
        for (const Step& s : script_.steps) {
            if (closed_ || stop_ || !run_step(s)) {
                going = false;
                break;
            }
        }
    } while (going && script_.repeat && !script_.steps.empty());
    // Sends what the script left batched, since the client may be waiting for it before it says
    // more.
    flush();
    if (!closed_)
        pump(Clock::time_point::max(), {});
    socket_.close();
}

// Returns true when the script may go on to its next step.
bool Session::run_step(const Step& s) {
    return std::visit(
        [&](const auto& st) -> bool {
            using T = std::decay_t<decltype(st)>;
            if constexpr (std::is_same_v<T, step::Expect>) {
                // The awaited packet may be the client's response to frames still held in the
                // batch.
                flush();
                std::vector<std::size_t> tags;
                for (const std::string& name : st.packets)
                    tags.push_back(packet_tag(name).value());  // names are checked when read
                const Pumped r = pump(Clock::now() + st.timeout, tags);
                if (r == Pumped::Timeout) {
                    recorder_.note("timeout waiting for " + st.packets.front());
                    // Makes run skip its final round of answering and close the socket.
                    closed_ = true;
                }
                return r == Pumped::Found;
            } else if constexpr (std::is_same_v<T, step::Send>) {
                // The packet last taken by an expect step serves as the request, so a Pong sent
                // after expecting a Ping can repeat its time. It stays in use until another expect
                // takes a packet.
                send_reply(st, last_expected_ ? &*last_expected_ : nullptr);
            } else if constexpr (std::is_same_v<T, step::SendBytes>) {
                write(st.framed ? frame_with_packet(st.bytes) : st.bytes);
            } else if constexpr (std::is_same_v<T, step::Misbehave>) {
                misbehave(st);
            } else if constexpr (std::is_same_v<T, step::WriteMode>) {
                // Frames batched under the old mode must leave first, or later writes in the new
                // mode would overtake them.
                flush();
                mode_ = st;
            } else if constexpr (std::is_same_v<T, step::Flush>) {
                flush();
            } else if constexpr (std::is_same_v<T, step::Sleep>) {
                flush();
                // Reaching the deadline is the normal end here; Closed covers both a lost
                // connection and a stop.
                return pump(Clock::now() + st.duration, {}) != Pumped::Closed;
            } else if constexpr (std::is_same_v<T, step::Serve>) {
                flush();
                const auto until =
                    st.duration.count() == 0 ? Clock::time_point::max() : Clock::now() + st.duration;
                return pump(until, {}) != Pumped::Closed;
            } else if constexpr (std::is_same_v<T, step::Match>) {
                // A match unfolds into ordinary steps run by this same function, so its waits also
                // answer other packets by the rules.
                for (const Step& inner : match_steps(world_.catalogue, st)) {
                    if (closed_ || stop_ || !run_step(inner))
                        return false;
                }
            } else if constexpr (std::is_same_v<T, step::Close>) {
                flush();
                closed_ = true;
                return false;
            }
            return !closed_;
        },
        s);
}

// Works until a wanted packet arrives, the deadline passes or the connection ends. With an empty
// wanted list nothing is ever found, and each decoded packet is answered.
Session::Pumped Session::pump(Clock::time_point deadline, const std::vector<std::size_t>& wanted) {
    std::array<std::uint8_t, 4096> chunk{};
    while (!closed_ && !stop_) {
        // Comes before the wait because the cutter may still hold complete frames from an earlier
        // read, for which the socket would not become readable again.
        if (drain(wanted))
            return Pumped::Found;
        if (closed_)
            break;
        const auto now = Clock::now();
        if (now >= deadline)
            return Pumped::Timeout;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // The cast rounds down, so 0.4 ms left would become a wait of 0 and the loop would spin;
        // the added millisecond prevents that. The slice bounds the delay in seeing a stop.
        if (!socket_.wait_readable(std::min(left + std::chrono::milliseconds{1}, kSlice)))
            continue;
        const long n = socket_.receive(chunk);
        if (n <= 0) {
            closed_ = true;
            break;
        }
        cutter_.feed(std::span<const std::uint8_t>(chunk.data(), static_cast<std::size_t>(n)));
    }
    return Pumped::Closed;
}

// Returns true as soon as a frame held a wanted packet, leaving later frames in the cutter for the
// next step. False means that more bytes are needed or the connection is over.
bool Session::drain(const std::vector<std::size_t>& wanted) {
    for (;;) {
        protocol::Cut cut = cutter_.next();
        if (std::holds_alternative<protocol::NeedMore>(cut))
            return false;
        if (const auto* big = std::get_if<protocol::Oversized>(&cut)) {
            recorder_.note("oversized frame of " + std::to_string(big->announced) + " bytes");
            closed_ = true;
            return false;
        }
        const auto& frame = std::get<protocol::Frame>(cut);
        const protocol::SplitBody packets = protocol::split_frame_body(frame.body);
        if (const auto* bad = std::get_if<protocol::BodyError>(&packets)) {
            recorder_.bad_frame(body_error_text(*bad));
            // The frame was already cut off whole, so reading can go on with the next one.
            continue;
        }
        bool found = false;
        for (const auto& range : std::get<protocol::PacketRanges>(packets)) {
            // Decoded apart from the packet so that the record of an undecodable packet can still
            // carry its tag, or 0 if even that fails.
            const auto tag = wire::decode<std::uint32_t>(range);
            const auto packet = wire::decode<Packet>(range);
            if (!packet) {
                recorder_.bad_packet(tag ? tag.value() : 0, wire::to_text(packet.error()));
                continue;
            }
            recorder_.packet(packet.value().index(), wire::to_text(packet.value()));
            // One packet per call is taken. If a step waits for Ping and the frame holds two, the
            // first goes to the step and the second is answered by the rules.
            if (!found && std::find(wanted.begin(), wanted.end(), packet.value().index()) != wanted.end()) {
                found = true;  // taken by the step; later packets of the frame are answered
                last_expected_ = packet.value();
            } else {
                answer(packet.value());
            }
        }
        if (found)
            return true;
    }
}

// Tries the login check, then the scripted inventory, then the rules, and stops at the first that
// answers. A packet that none of them takes has been recorded and gets no reply.
void Session::answer(const Packet& packet) {
    const auto* handshake = std::get_if<packet::HandshakeRequest>(&packet);
    if (handshake && scenario_.auth) {
        const Authentication& auth = *scenario_.auth;
        switch (judge_handshake(auth, world_.catalogue.profile, handshake->message)) {
            case AuthVerdict::AskForLogin:
                return send_reply(step::Send{"HandshakeAuthRequired", {}}, &packet);
            case AuthVerdict::Refuse:
                return send_reply(step::Send{"HandshakeRequestError", {{"text", auth.error}}}, &packet);
            case AuthVerdict::Accept:
                // An accepted login falls through, so the actual handshake reply still comes from
                // the rules.
                break;
        }
    }
    if (const auto scripted = inventory_.answer(packet)) {
        for (const Packet& p : *scripted)
            write(protocol::BinCode{}.encode(std::span<const Packet>(&p, 1)));
        // An empty list of answers also ends here: the packet counts as handled and the rules do
        // not see it.
        return;
    }
    const std::string_view name = packet_name(packet.index());
    for (const Rule& rule : scenario_.rules) {
        if (rule.on != name)
            continue;
        for (const step::Send& reply : rule.reply)
            send_reply(reply, &packet);
        return;
    }
}

// Parameters are first checked here, so a bad one shows up as a note in the record; nothing is
// sent and the script continues.
void Session::send_reply(const step::Send& send, const Packet* request) {
    auto built = build_reply(send.packet, send.params,
                             ReplyContext{world_.catalogue, world_.bundle, world_.bundle_crc, request});
    if (const auto* error = std::get_if<std::string>(&built)) {
        recorder_.note("cannot send " + *error);
        return;
    }
    const Packet& p = std::get<Packet>(built);
    write(protocol::BinCode{}.encode(std::span<const Packet>(&p, 1)));
}

void Session::misbehave(const step::Misbehave& m) {
    if (m.what == "unknown_tag") {
        write(unknown_tag_frame());
    } else if (m.what == "truncated_payload") {
        write(truncated_payload_frame());
    } else if (m.what == "oversized_header") {
        // The default announces one byte more than the largest allowed body.
        write(oversized_header(m.params.value("body", protocol::kMaxFrameBody + 1)));
    } else if (m.what == "truncated_frame") {
        write(truncated_frame());
        // In batch mode the partial frame would otherwise still be held back when the connection
        // ends.
        flush();
        closed_ = true;
    } else if (m.what == "zlib_bomb") {
        const bool market = m.params.value("packet", std::string("inventory")) == "market";
        const std::uint64_t mib = m.params.value("inflated_mib", std::uint64_t{256});
        // The shift turns MiB into bytes: 256 becomes 268435456.
        write(frame_with_packet(byte_list_packet(market ? 48 : 32, zlib_zeros(mib << 20))));
    }
}

// In split mode with a chunk of 3, eight bytes leave as 3, 3 and 2, with the delay before the
// second and third. In normal mode the chunk is the whole buffer, so there is one write and no
// delay.
void Session::write(const std::vector<std::uint8_t>& bytes) {
    if (closed_ || bytes.empty())
        return;
    using Kind = step::WriteMode::Kind;
    if (mode_.kind == Kind::Batch) {
        // Rule answers pass through here too, so while batching they also wait for a flush.
        batch_.insert(batch_.end(), bytes.begin(), bytes.end());
        return;
    }
    const std::size_t chunk = mode_.kind == Kind::Split ? mode_.chunk : bytes.size();
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        if (at != 0 && mode_.delay.count() > 0)
            std::this_thread::sleep_for(mode_.delay);
        const std::size_t n = std::min(chunk, bytes.size() - at);
        if (!socket_.send_all(std::span<const std::uint8_t>(bytes.data() + at, n))) {
            closed_ = true;
            return;
        }
    }
}

void Session::flush() {
    if (batch_.empty())
        return;
    std::vector<std::uint8_t> all;
    // Empties batch_ before sending, so no byte goes out twice; if the connection is already
    // closed, the batch is dropped.
    all.swap(batch_);
    if (!closed_ && !socket_.send_all(all))
        closed_ = true;
}

}  // namespace quillfen::test_server
