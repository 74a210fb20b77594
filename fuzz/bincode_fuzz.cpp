// bincode_fuzz: arbitrary bytes as one frame body, decoded into packets by BinCode.
//
// Decoding must never crash; whatever decodes must encode into a frame whose body decodes
// and encodes again to the same frame (bytes are compared, since a float payload may be
// NaN), and the text forms of the packets must be buildable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "amplified_check.hpp"
#include "protocol/bincode.hpp"

// Before fuzzing: frames of DestroyCard mutations and of catalogue cards,
// with lying and true counts, stay within the memory budget.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quillfen::fuzz::check_amplified(quillfen::test::AmplifiedAs::FrameBody,
                                    {"ping",
                                     quillfen::test::AmplifiedAs::FrameBody,
                                     {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0x02, 0x0A}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quillfen::protocol::BinCode;
    auto packets = BinCode::decode_body(std::span{data, size});
    if (!packets.ok())
        return 0;
    const BinCode codec;
    const auto frame = codec.encode(packets.value());
    if (frame.size() < 8)
        std::abort();
    auto again = BinCode::decode_body(std::span{frame}.subspan(8));
    if (!again.ok() || codec.encode(again.value()) != frame)
        std::abort();
    (void)quillfen::protocol::packet_list_text(packets.value());
    return 0;
}
