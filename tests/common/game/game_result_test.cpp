/*
 * Checks what a player is told about a finished game and how the result is encoded and printed.
 * Both tests run tables of results, a draw or a winner with two numbers, and the second also feeds
 * in damaged bytes.
 */
#include "game/game_result.hpp"

#include <gtest/gtest.h>

#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The player is compared with the winner's id exactly, so another case loses and an empty name
// wins only against an empty id. A draw ignores the name.
TEST(GameResult, OutcomeTextsForThePlayer) {
    const GameResult win{game_result::Winner{Id{"Ann"}, 3, 1}};
    const std::tuple<GameResult, const char*, const char*> cases[] = {
        {game_result::Draw{}, "Ann", "Draw"},
        {game_result::Draw{}, "", "Draw"},
        {win, "Ann", "Win"},
        {win, "Bob", "Lose"},
        {win, "ann", "Lose"},
        {win, "", "Lose"},
        {game_result::Winner{Id{""}, 0, 0}, "", "Win"},
    };
    for (const auto& [result, player, text] : cases)
        EXPECT_EQ(result.get_text(player), text) << wire::to_text(result) << " for " << player;
}

TEST(GameResult, BytesTextFormsAndErrors) {
    // The first byte is the index of the alternative. Signed numbers are zigzag encoded, which
    // keeps small negatives short: 3 becomes 6 and -1 becomes 1.
    const std::tuple<GameResult, Bytes, const char*> cases[] = {
        {game_result::Draw{}, {0}, "Draw"},
        {game_result::Winner{Id{"a"}, 3, -1}, {1, 1, 'a', 6, 1}, "Winner(Id(\"a\"), 3, -1)"},
    };
    for (const auto& [result, bytes, text] : cases) {
        EXPECT_EQ(wire::encode(result), bytes);
        auto back = wire::decode<GameResult>(bytes);
        ASSERT_TRUE(back.ok()) << wire::to_text(back.error());
        EXPECT_EQ(back.value(), result);
        EXPECT_EQ(wire::to_text(result), text);
    }
    EXPECT_EQ(wire::decode<GameResult>(Bytes{2}).error(),
              (wire::WireError{wire::UnexpectedVariant{"GameResult", 0, 1, 2}}));
    // The winner's id and first number are there, but the last number is missing.
    EXPECT_EQ(wire::decode<GameResult>(Bytes{1, 1, 'a', 6}).error(),
              (wire::WireError{wire::UnexpectedEnd{1}}));
    // A draw is its index alone: the next byte belongs to the next value.
    const auto pair = wire::decode<std::pair<GameResult, std::uint8_t>>(Bytes{0, 99});
    ASSERT_TRUE(pair.ok());
    EXPECT_EQ(pair.value().second, 99);
}

}  // namespace
}  // namespace quillfen
