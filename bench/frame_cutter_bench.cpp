// frame_cutter_bench: cutting a stream of small frames that arrive in 4,096-byte reads.
// Cutting must be linear in the bytes received: ten times the frames may cost at most
// eleven times the time (compare the two sizes, or read the fitted complexity).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <vector>

#include "protocol/frame_cutter.hpp"
#include "protocol/frame_writer.hpp"

namespace {

using quillfen::protocol::Cut;
using quillfen::protocol::FrameCutter;
using quillfen::protocol::NeedMore;

constexpr std::size_t kReadSize = 4096;

// n frames of one small packet each (a 3-byte packet: 27-byte frames, so frames
// straddle the read boundaries).
std::vector<std::uint8_t> stream_of(std::size_t n) {
    const std::vector<std::vector<std::uint8_t>> packet{{0x02, 0x0A, 0x01}};
    const auto frame = quillfen::protocol::write_frame(std::span{packet});
    std::vector<std::uint8_t> stream;
    stream.reserve(frame.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        stream.insert(stream.end(), frame.begin(), frame.end());
    return stream;
}

void BM_CutSmallFrames(benchmark::State& state) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    const auto stream = stream_of(frames);
    for (auto _ : state) {
        FrameCutter cutter;
        std::size_t cut = 0;
        for (std::size_t from = 0; from < stream.size(); from += kReadSize) {
            cutter.feed(std::span{stream}.subspan(from, std::min(kReadSize, stream.size() - from)));
            for (Cut c = cutter.next(); !std::holds_alternative<NeedMore>(c); c = cutter.next())
                ++cut;
        }
        if (cut != frames)
            state.SkipWithError("lost frames");
        benchmark::DoNotOptimize(cut);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * frames));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
    state.SetComplexityN(static_cast<std::int64_t>(frames));
}
BENCHMARK(BM_CutSmallFrames)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
