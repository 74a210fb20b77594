// What a decode may build in memory: lists small on the wire and large in memory, with a
// lying count and with a true one, fail cleanly without taking the process past a few
// hundred MiB, and the next frame decodes.
#include <gtest/gtest.h>

#include <variant>

#include "support/amplified_lists.hpp"
#include "support/resident_memory.hpp"

namespace quillfen::wire {
namespace {

TEST(DecodeMemory, ListsLargeInMemoryStayWithinTheBudget) {
    // 16 MiB inputs: well under the frame limit.
    test::for_each_amplified(std::size_t{16} << 20, [](const test::AmplifiedInput& input) {
        const auto error = test::decode_amplified(input);
        ASSERT_TRUE(error.has_value()) << input.name;
        // A lying count fails on whichever comes first, the end of the input or the budget.
        if (input.name.ends_with("true count")) {
            EXPECT_EQ(*error, WireError{SizeLimit{kDecodeMemoryLimit}})
                << input.name << ": " << to_text(*error);
        }
        EXPECT_LT(test::peak_resident_bytes(), test::kAmplifiedPeakLimit) << input.name;

        const std::vector<std::uint8_t> ping{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0x02, 0x0A};
        const auto next = protocol::BinCode::decode_body(ping);
        ASSERT_TRUE(next.ok()) << "after " << input.name;
        EXPECT_EQ(next.value(), (std::vector<Packet>{packet::Ping{5}}));
    });
}

TEST(DecodeMemory, ListsThatFitDecode) {
    const Card card{};
    std::vector<std::uint8_t> bytes = encode(std::uint64_t{1000});
    for (int i = 0; i < 1000; ++i) {
        const auto one = encode(card);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    const auto cards = decode<std::vector<Card>>(bytes);
    ASSERT_TRUE(cards.ok());
    EXPECT_EQ(cards.value().size(), 1000u);
    std::size_t budget = 100;
    EXPECT_EQ(decode<std::vector<Card>>(bytes, budget).error(), WireError{SizeLimit{kDecodeMemoryLimit}})
        << "a shared budget runs out";
    EXPECT_EQ(to_text(WireError{SizeLimit{kDecodeMemoryLimit}}), "SizeLimit { limit: 268435456 }");
}

}  // namespace
}  // namespace quillfen::wire
