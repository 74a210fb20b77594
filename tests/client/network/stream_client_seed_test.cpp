// The seeds of the dispatch fuzz target are what the scripted test server sends for a whole
// match: replayed into a fresh client, they log in and play the match to its end, so the
// fuzzer starts from a match that really unfolds.
#include "network/stream_client.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/scratch_dir.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

std::vector<std::uint8_t> seed(const std::string& name) {
    std::ifstream in{std::string{QUILLFEN_FUZZ_CORPUS_DIR} + "/client_dispatch/" + name, std::ios::binary};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DispatchSeeds : public test::WindowTest {};

TEST_F(DispatchSeeds, ReplayALoginAndAWholeMatch) {
    struct Case {
        std::string name;
        GamePhase phase;
        std::size_t rounds;
    };
    for (const Case& c : std::vector<Case>{{"login", GamePhase::GameBidPhase, 0},
                                           {"scripted_match", GamePhase::GameFinished, 2},
                                           {"one_round", GamePhase::GameFinished, 1},
                                           {"bad_frame", GamePhase::GameFinished, 2}}) {
        testing::ScratchDir dir;
        const std::vector<std::uint8_t> stream = seed(c.name);
        ASSERT_FALSE(stream.empty()) << c.name;
        testing::StreamClient client{dir.path()};
        client.receive(stream);
        EXPECT_GT(client.app->catalogue.size(), 1u) << c.name;
        EXPECT_TRUE(client.app->inventory.lock()->has_value()) << c.name;
        EXPECT_EQ(client.board.phase, c.phase) << c.name;
        EXPECT_EQ(client.board.round_results.size(), c.rounds) << c.name;
        EXPECT_EQ(client.board.result.has_value(), c.rounds > 0) << c.name;
    }
}

}  // namespace
}  // namespace quillfen
