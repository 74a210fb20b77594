// frame_cutter_fuzz: arbitrary bytes, fed to FrameCutter in arbitrary chunk sizes.
//
// The input is the stream; its last byte also picks the chunking (0 = one read). The
// frames cut from chunks must be exactly those cut from the whole stream, and every
// packet range must lie inside its frame's body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "protocol/frame_body.hpp"
#include "protocol/frame_cutter.hpp"

namespace {

using namespace quillfen::protocol;

// Small limit so that oversized headers are reachable within libFuzzer's input sizes.
constexpr std::uint64_t kLimit = 512;

void expect(bool ok) {
    if (!ok)
        std::abort();
}

// What one outcome of next() says, copied out of the cutter's buffer.
std::string record(const Cut& cut) {
    if (const auto* o = std::get_if<Oversized>(&cut))
        return "oversized " + std::to_string(o->announced);
    const auto& frame = std::get<Frame>(cut);
    expect(frame.body.size() <= kLimit);
    std::string out{"frame "};
    out.append(frame.body.begin(), frame.body.end());
    const SplitBody packets = split_frame_body(frame.body);
    if (const auto* e = std::get_if<BodyError>(&packets)) {
        return out + " error " + std::to_string(static_cast<int>(e->fault)) + " " +
               std::to_string(e->packet) + " " + std::to_string(e->additional);
    }
    for (const auto range : std::get<PacketRanges>(packets)) {
        expect(range.data() >= frame.body.data() &&
               range.data() + range.size() <= frame.body.data() + frame.body.size());
        out += " @" + std::to_string(range.data() - frame.body.data()) + "+" + std::to_string(range.size());
    }
    return out;
}

void drain(FrameCutter& cutter, std::vector<std::string>& out) {
    for (Cut cut = cutter.next(); !std::holds_alternative<NeedMore>(cut); cut = cutter.next()) {
        out.push_back(record(cut));
        if (std::holds_alternative<Oversized>(cut))
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> stream{data, size};

    FrameCutter whole{kLimit};
    std::vector<std::string> want;
    whole.feed(stream);
    drain(whole, want);

    FrameCutter chunked{kLimit};
    std::vector<std::string> got;
    const std::uint32_t seed = size == 0 ? 0 : data[size - 1];
    std::uint32_t state = seed;
    for (std::size_t from = 0; from < size && !chunked.oversized();) {
        state = state * 1103515245u + 12345u;
        const std::size_t n = seed == 0 ? size : std::min<std::size_t>(1 + (state >> 16) % seed, size - from);
        chunked.feed(stream.subspan(from, n));
        from += n;
        drain(chunked, got);
    }
    expect(got == want);

    // With the production limit nothing this small is oversized unless the header says so.
    FrameCutter production;
    production.feed(stream);
    for (Cut cut = production.next(); std::holds_alternative<Frame>(cut); cut = production.next()) {
        expect(std::get<Frame>(cut).body.size() <= kMaxFrameBody);
    }
    return 0;
}
