// market_lots_fuzz: arbitrary bytes decoded as the market's list of offers, as from an
// inflated market response. A list that decodes must re-encode to bytes that decode and
// encode again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "amplified_check.hpp"
#include "model/market_lot.hpp"
#include "protocol/bincode.hpp"

// Before fuzzing: market lists with lying and true counts stay within the
// memory budget.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quillfen::fuzz::check_amplified(quillfen::test::AmplifiedAs::MarketLots,
                                    {"none", quillfen::test::AmplifiedAs::MarketLots, {0}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Lots = std::vector<quillfen::MarketLot>;
    auto lots = quillfen::protocol::ToVec<Lots>::from_vec(std::span{data, size});
    if (!lots.ok())
        return 0;
    const auto bytes = quillfen::wire::encode(lots.value());
    auto again = quillfen::protocol::ToVec<Lots>::from_vec(bytes);
    if (!again.ok() || quillfen::wire::encode(again.value()) != bytes)
        std::abort();
    return 0;
}
