// The round table's cells and colours, and the profile line's win rate and entities.
#include "match/round_results.hpp"

#include <gtest/gtest.h>

#include "match/profile_line.hpp"
#include "toolkit/palette.hpp"

namespace quillfen {
namespace {

// The first figure belongs to the winner and the second to the loser, whichever side of the table
// they sit on.
GameResult winner(const char* id, std::int64_t first, std::int64_t second) {
    return GameResult{game_result::Winner{Id{id}, first, second}};
}

// The opponent's id stays the same in each case, while the result and the local id vary. With no
// local id, neither id matches the winner "me", so both words are Lose. The figures and colours
// still give the opponent the winner's 7 and the local row the loser's 3.
TEST(RoundColumns, WordAndColourEachRoundForBothRows) {
    const std::optional<Id> me{Id{"me"}};
    const std::optional<Id> them{Id{"them"}};
    struct Case {
        const char* what;
        GameResult result;
        std::optional<Id> local;
        RoundCell opponent;
        RoundCell own;
    };
    const Case cases[] = {
        {"won by the local player",
         winner("me", 7, 3),
         me,
         {"[3] Lose", palette::kDanger},
         {"[7] Win", palette::kPositive}},
        {"won by the opponent",
         winner("them", 9, 2),
         me,
         {"[9] Win", palette::kPositive},
         {"[2] Lose", palette::kDanger}},
        {"a draw",
         GameResult{game_result::Draw{}},
         me,
         {"[0] Draw", palette::kOutline},
         {"[0] Draw", palette::kOutline}},
        {"no local id yet",
         winner("me", 7, 3),
         std::nullopt,
         {"[7] Lose", palette::kPositive},
         {"[3] Lose", palette::kDanger}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RoundColumn> columns = round_columns({c.result}, c.local, them);
        // This must stop the test on a mismatch, because the lines below index the first column.
        ASSERT_EQ(columns.size(), 1u);
        EXPECT_EQ(columns[0].header, "R1");
        EXPECT_EQ(columns[0].opponent, c.opponent);
        EXPECT_EQ(columns[0].local, c.own);
    }
}

// Headers count from 1, so the third result is R3. There "b" wins 1 to 0, which leaves the local
// player "a" with the loser's 0. No results give no columns.
TEST(RoundColumns, NumberTheRoundsInOrder) {
    const auto columns = round_columns(
        {winner("a", 1, 0), GameResult{game_result::Draw{}}, winner("b", 1, 0)}, Id{"a"}, Id{"b"});
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].header, "R1");
    EXPECT_EQ(columns[2].header, "R3");
    EXPECT_EQ(columns[2].local.text, "[0] Lose");
    EXPECT_TRUE(round_columns({}, Id{"a"}, Id{"b"}).empty());
}

PlayerPublicProfile record(std::uint64_t games, std::uint64_t wins, std::uint64_t loses) {
    PlayerPublicProfile p;
    p.name = "Ann";
    p.games = games;
    p.wins = wins;
    p.loses = loses;
    return p;
}

TEST(WinRate, TextsForRecordsAndSides) {
    struct Case {
        PlayerPublicProfile profile;
        const char* rightwards;
        const char* leftwards;
    };
    // The rate is wins over games, so 4 of 7 is 57.1 and shows as 57%. The loss count matters only
    // when it is zero: 5 wins in 10 games then show 100% instead of 50%.
    const Case cases[] = {
        {record(10, 5, 1), "| 50%", "50% |"},
        {record(8, 3, 5), "| 38%", "38% |"},  // 37.5 rounds half away from zero
        {record(7, 4, 3), "| 57%", "57% |"},
        {record(10, 5, 0), "| 100%", "100% |"},  // no losses
        {record(0, 0, 0), "| 100%", "100% |"},   // no games at all: no losses either
        {record(0, 3, 2), "| 0%", "0% |"},       // losses without games never divide by zero
    };
    for (const Case& c : cases) {
        const float rate = win_rate(c.profile);
        // The flag only moves the bar: before the figure when true, after it when false.
        EXPECT_EQ(win_rate_text(rate, true), c.rightwards);
        EXPECT_EQ(win_rate_text(rate, false), c.leftwards);
    }
}

TEST(ProfileLine, OnlyTheLocalPlayersLineShowsTheGold) {
    const PlayerPublicProfile p = record(4, 2, 2);
    // The gold argument decides whether the gold is shown, and the last argument sets the
    // direction. Passing an amount adds five entities to the seven of a plain line.
    const auto other = profile_line(0, p, std::nullopt, true);
    const auto own = profile_line(0, p, 250, false);
    ASSERT_EQ(other.size(), 7u);
    ASSERT_EQ(own.size(), 12u);
    // The entities are read by position, so adding or reordering entities in the line shifts these
    // indexes. The size checks above must stop the test first, or the indexes could run past the
    // end.
    const auto& gold = std::get<GuiText>(own[10].value);
    EXPECT_EQ(gold.text, "250");
    EXPECT_EQ(gold.font, "play-30");
    EXPECT_EQ(std::get<GuiEntity::Texture>(own[8].value).name, "coin");
    const auto& name = std::get<GuiText>(other[1].value);
    EXPECT_EQ(name.font, "play-bold-50");
    EXPECT_EQ(name.color.r, palette::kDebuffFigure.r) << "rightwards lines name in red";
    EXPECT_EQ(std::get<GuiText>(own[1].value).color.g, palette::kAttackFigure.g) << "leftwards in green";
}

}  // namespace
}  // namespace quillfen
