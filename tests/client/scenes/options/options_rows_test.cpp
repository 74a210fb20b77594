// The options rows and the feedback sound's pause.
#include <gtest/gtest.h>

#include "scenes/options/options_rows.hpp"

namespace quillfen {
namespace {

using namespace options;

TEST(OptionRows, TheAdministratorRowOnlyWithTheFlagAndItsTwoExactRequests) {
    const auto plain = option_rows(false);
    // A wrong size ends the test here, before the indexing below could read past the end.
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0].y, 128.0f);
    EXPECT_EQ(plain[2].label, "debug_window");
    const auto admin = option_rows(true);
    ASSERT_EQ(admin.size(), 4u);
    EXPECT_EQ(admin[3].control, OptionControl::AdminButtons);
    EXPECT_EQ(admin[3].label, "Admin actions");
    EXPECT_FALSE(admin[3].translate);
    EXPECT_EQ(admin[3].y, 384.0f);
    const auto actions = admin_actions();
    ASSERT_EQ(actions.size(), 2u);
    // std::get throws when the request holds another packet type, so the type is checked along
    // with the amount.
    EXPECT_EQ(std::get<packet::AdminGenCards>(actions[0].request).count, 100u);
    EXPECT_EQ(std::get<packet::AdminGenGold>(actions[1].request).amount, 10000u);
    // The point lies 30 below the row's y: 128 + 30 = 158.
    EXPECT_EQ(option_control_point(plain[0], 0.5f), (Point{488.0f + 200.0f, 158.0f}));
}

TEST(OptionRows, TheFeedbackSoundRestsFourWholeSeconds) {
    using namespace std::chrono_literals;
    const std::chrono::system_clock::time_point t0{};
    EXPECT_TRUE(volume_sound_due(t0, t0 + 4s));
    // One millisecond short is still too early, so a partial second must not round up.
    EXPECT_FALSE(volume_sound_due(t0, t0 + 3999ms));
    // t0 is the clock's epoch, far more than four seconds before now.
    EXPECT_TRUE(volume_sound_due(t0, std::chrono::system_clock::now())) << "the first change plays";
}

}  // namespace
}  // namespace quillfen
