// The match screen: the turn timer's fraction, nothing drawn before loading and a match
// id, and a bid phase whose profiles are missing drawn with placeholders and records.
#include "match/match_screen.hpp"

#include <gtest/gtest.h>

#include "match/match_windows.hpp"
#include "match/pvp_scene.hpp"
#include "network/client_services.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/lent_textures.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {
namespace {

TEST(TurnFraction, ClampedAndSkippedWithoutALength) {
    struct Case {
        std::int64_t now, started, end;
        std::optional<float> fraction;
    };
    const Case cases[] = {
        {1000, 1000, 31000, 1.0f},
        {16000, 1000, 31000, 0.5f},
        {31000, 1000, 31000, 0.0f},
        {31001, 1000, 31000, std::nullopt},
        {0, 1000, 31000, 1.0f},             // a clock behind the turn's start: a full bar
        {5000, 1000, 1000, std::nullopt},   // no length
        {5000, 31000, 1000, std::nullopt},  // ends before it starts
        {0, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 0.5f},
    };
    for (const Case& c : cases) {
        const std::optional<float> f = turn_fraction(c.now, c.started, c.end);
        ASSERT_EQ(f.has_value(), c.fraction.has_value()) << c.now << " " << c.started << " " << c.end;
        if (f) {
            EXPECT_NEAR(*f, *c.fraction, 1e-6f) << c.now << " " << c.started << " " << c.end;
        }
    }
}

class MatchScreenTest : public test::GuiTest {
  protected:
    void load(std::initializer_list<std::uint8_t> stages) {
        client.app->alter_state([&](GlobalState& s) {
            for (const std::uint8_t stage : stages)
                s.loaded_stages.insert(stage);
        });
    }
    void draw() {
        frame([&] { render_match_screen(*scene); });
    }
    bool bid_window_open() { return backend().gui_has_window(std::string{kBidWindow}); }

    testing::LentTextures textures;
    testing::ClientServices client;
    std::shared_ptr<PvpScene> scene = client.services->get<PvpScene>();
};

TEST_F(MatchScreenTest, NothingIsDrawnBeforeLoadingAndAMatchId) {
    load({kStageConnected, kStageInitResponse, kStageAssetsLoaded});
    scene->state.lock()->game_id = Id{"g"};
    draw();
    EXPECT_FALSE(bid_window_open()) << "three loading stages";
    load({kStageServerSettings});
    scene->state.lock()->game_id.reset();
    draw();
    EXPECT_FALSE(bid_window_open()) << "no match id";
    scene->state.lock()->game_id = Id{"g"};
    draw();
    EXPECT_TRUE(bid_window_open());
}

TEST_F(MatchScreenTest, MissingProfilesAreRecordsAndPlaceholdersNeverAnExit) {
    load({kStageConnected, kStageInitResponse, kStageAssetsLoaded, kStageServerSettings});
    scene->state.lock()->game_id = Id{"g"};
    for (int i = 0; i < 3; ++i)
        draw();
    EXPECT_TRUE(bid_window_open()) << "the bid phase goes on";
    const std::string log = log_text();
    EXPECT_NE(log.find("Unable to get player profile"), std::string::npos);
    EXPECT_NE(log.find("Enemy profile not set"), std::string::npos);
    EXPECT_EQ(log.find("Enemy profile not set"), log.rfind("Enemy profile not set")) << "one record a match";
}

}  // namespace
}  // namespace quillfen
