// player_inventory_fuzz: arbitrary bytes decoded as a PlayerInventory, as from an inflated
// inventory packet. A value that decodes must re-encode to bytes that decode and encode
// again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "amplified_check.hpp"
#include "game/player_inventory.hpp"
#include "protocol/bincode.hpp"

// Before fuzzing: inventories of craft items with lying and true counts stay
// within the memory budget.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quillfen::fuzz::check_amplified(quillfen::test::AmplifiedAs::Inventory,
                                    {"empty", quillfen::test::AmplifiedAs::Inventory,
                                     quillfen::wire::encode(quillfen::PlayerInventory{})});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quillfen::PlayerInventory;
    auto inventory = quillfen::protocol::ToVec<PlayerInventory>::from_vec(std::span{data, size});
    if (!inventory.ok())
        return 0;
    const auto bytes = quillfen::wire::encode(inventory.value());
    auto again = quillfen::protocol::ToVec<PlayerInventory>::from_vec(bytes);
    if (!again.ok() || quillfen::wire::encode(again.value()) != bytes)
        std::abort();
    return 0;
}
