// The gallery, the options and the login window end to end: the built client against the
// scripted test server on a display of its own, driven with real X input where each
// scene's own layout puts its controls; screenshots and the server's record show the result.
#include <gtest/gtest.h>

#include "e2e/e2e_fixture.hpp"
#include "scenes/auth/login_layout.hpp"
#include "scenes/options/options_rows.hpp"
#include "scenes/wiki/gallery_layout.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using namespace login;
using namespace options;

using namespace e2e;

// The scene layout functions get this size, and their results serve directly as click and
// screenshot coordinates, so both must match the size the client draws at.
constexpr Point kScreen{kWindowWidth, kWindowHeight};
// The main menu's rows of the gallery and the options.
constexpr std::size_t kGalleryRow = 4;
constexpr std::size_t kOptionsRow = 5;

bool white_ish(int r, int g, int b) {
    return r > 200 && g > 200 && b > 200;
}
// Green is compared with the other two channels, so the shade's brightness matters little: (90,
// 160, 90) passes, while white and grey fail.
bool green_ish(int r, int g, int b) {
    return g > r + 60 && g > b + 60;
}
bool red_ish(int r, int g, int b) {
    return r > 150 && g < 80 && b < 110;
}
// Green is ignored, so light blues count too: (120, 190, 220) passes because 220 > 120 + 80. White
// fails, as its red is as high as its blue.
bool blue_ish(int r, int /*g*/, int b) {
    return b > 140 && b > r + 80;
}

TEST(ScenesE2e, GalleryShowsTheTierAndAChipShowsAnotherRarity) {
    Session run;
    ASSERT_TRUE(run.ready()) << run.client.log();
    ASSERT_TRUE(run.wait_list(MainMenu{}, 40s)) << run.client.log();
    run.client.press(MainMenu{}, kGalleryRow);

    // Seven listed cards of tier 1 (the penalty card and the unlisted ones left out).
    const GalleryLayout page = gallery_layout({7}, kScreen.x, Point{}, 0.0f);
    // The size check must come before tiers[0] is read, and it must be an ASSERT to end the test
    // there.
    ASSERT_EQ(page.tiers.size(), 1u);
    ASSERT_EQ(page.tiers[0].rows, 2u);
    const GalleryCardSpot first = gallery_card_spot(page.tiers[0], 0);
    // A chosen chip is told by its outline: a strip four pixels high just inside the chip's top
    // edge must hold more than 20 near-white pixels.
    const auto outlined = [&](const Shot& shot, std::size_t chip) {
        const Rect c = first.chips[chip];
        return shot.count(Rect{c.x + 1, c.y + 1, c.width - 2, 4}, white_ish) > 20;
    };
    ASSERT_TRUE(eventually([&] { return outlined(run.client.shot(), 0); }, 15s))
        << "the Normal chip is chosen";
    const Shot before = run.client.shot();
    EXPECT_FALSE(outlined(before, 2));
    // The area has 200 x 300 = 60000 pixels, and over 10000 must be brighter than near-black. A
    // pixel of (20, 20, 20) sums to exactly 60 and does not count.
    EXPECT_GT(before.count(Rect{first.centre.x - 100, first.centre.y - 150, 200, 300},
                           [](int r, int g, int b) { return r + g + b > 60; }),
              10000)
        << "the first card's face";

    const Rect epic = first.chips[2];
    run.client.click(Point{epic.x + 16, epic.y + 16});
    // Both halves must hold in the same poll, so a moment with two outlined chips, or none, just
    // polls again. The second screenshot is taken only once the new chip is outlined.
    ASSERT_TRUE(
        eventually([&] { return outlined(run.client.shot(), 2) && !outlined(run.client.shot(), 0); }, 10s));
    run.client.keep_shot("gallery");

    run.client.key("Escape");
    EXPECT_TRUE(run.wait_list(MainMenu{})) << "Escape returns to the main menu";
}

// How many of the graphics library's records say it now waits this long per frame.
std::size_t frame_targets(const Client& client, std::string_view milliseconds) {
    // The log is read afresh on each call and counted from its start, so counts only add up: a cap
    // set at start-up and set again later gives 2.
    const std::string out = client.log();
    // The text has to match to the last digit, so callers pass three decimals: 120 frames per
    // second is 1000 / 120, written "8.333".
    const std::string record =
        "raylib] TIMER: Target time per frame: " + std::string(milliseconds) + " milliseconds";
    std::size_t n = 0;
    for (auto at = out.find(record); at != std::string::npos; at = out.find(record, at + 1))
        ++n;
    return n;
}

TEST(ScenesE2e, OptionsSetVolumeFrameCapAndOverlayAndHideTheAdministratorRow) {
    // raylib's own records, in the client's log, show the frame-rate cap it applies.
    Session run(std::nullopt, {{"RL_TRACE", "1"}});
    ASSERT_TRUE(run.ready()) << run.client.log();
    ASSERT_TRUE(run.wait_list(MainMenu{}, 40s)) << run.client.log();
    run.client.press(MainMenu{}, kOptionsRow);

    // Without the administrators' row, the tests below use index 0 for the volume, 1 for the frame
    // cap and 2 for the overlay.
    const std::vector<OptionRow> rows = option_rows(false);
    // The knob is white, or light blue while the pointer rests on it.
    const auto knob_at = [&](const Shot& shot, float value) {
        const Point p = option_control_point(rows[0], value);
        return shot.count(Rect{p.x - 6, p.y - 15, 12, 30},
                          [](int r, int g, int b) { return r > 180 && g > 190 && b > 220; }) > 200;
    };
    // A ticked box shows as green: more than 150 of the 256 pixels around the control's point.
    const auto mark = [&](const Shot& shot, std::size_t row) {
        const Point p = option_control_point(rows[row]);
        return shot.count(Rect{p.x - 8, p.y - 8, 16, 16}, green_ish) > 150;
    };
    // Finding the knob at the starting volume of 0.3 also proves that the options are on screen,
    // so the shot taken next does not catch the main menu.
    ASSERT_TRUE(eventually([&] { return knob_at(run.client.shot(), 0.3f); }, 15s)) << run.client.log();
    const Shot start = run.client.shot();
    EXPECT_TRUE(mark(start, 1)) << "the frame cap starts ticked";
    EXPECT_FALSE(mark(start, 2)) << "the overlay starts off";
    EXPECT_EQ(start.count(Rect{kOptionsControlX, 384, 400, 48}, blue_ish), 0) << "no administrator row";

    run.client.drag(option_control_point(rows[0], 0.3f), option_control_point(rows[0], 0.8f));
    EXPECT_TRUE(eventually([&] { return knob_at(run.client.shot(), 0.8f); }, 10s))
        << "the knob follows the drag";

    // The cap's effect: the library stops waiting between frames (a target of 0 ms), and
    // ticking the box again brings back the 120 frames per second start-up set.
    ASSERT_EQ(frame_targets(run.client, "8.333"), 1u) << "start-up's cap" << run.client.log();
    ASSERT_EQ(frame_targets(run.client, "0.000"), 0u);
    run.client.click(option_control_point(rows[1]));
    EXPECT_TRUE(eventually([&] { return frame_targets(run.client, "0.000") == 1; }, 10s))
        << "the cap is off" << run.client.log();
    EXPECT_TRUE(eventually([&] { return !mark(run.client.shot(), 1); }, 10s));
    run.client.click(option_control_point(rows[1]));
    EXPECT_TRUE(eventually([&] { return frame_targets(run.client, "8.333") == 2; }, 10s))
        << "the cap is back" << run.client.log();
    // Ticking the box again must not have recorded another target of 0 ms.
    EXPECT_EQ(frame_targets(run.client, "0.000"), 1u);

    // The debug overlay's tinted panel brightens the top-left corner.
    const Rect corner{500, 80, 90, 40};
    const auto brightness = [&](const Shot& shot) {
        return shot.count(corner, [](int r, int, int) { return r > 120; });
    };
    // The baseline is taken before the click because the scene may have bright pixels here
    // already. The corner holds 90 x 40 = 3600 pixels, so a rise of more than 1500 needs a
    // baseline below 2100.
    const int dark = brightness(run.client.shot());
    run.client.click(option_control_point(rows[2]));
    EXPECT_TRUE(eventually([&] { return mark(run.client.shot(), 2); }, 10s));
    EXPECT_TRUE(eventually([&] { return brightness(run.client.shot()) > dark + 1500; }, 10s))
        << "the overlay";
    run.client.keep_shot("options");
    EXPECT_EQ(run.server.count_containing({"AdminGen"}), 0u);
}

TEST(ScenesE2e, AdministratorButtonsSendTheirExactRequests) {
    // The scripted reply to the handshake marks the player as an administrator, which is what
    // brings up the row searched for below.
    Session run(R"({"rules": [{"on": "HandshakeRequest", "reply": [
        {"send": "HandshakeResponse"}, {"send": "ServerSettings", "admin": true},
        {"send": "OnUpdatePlayerProfile"}, {"send": "InventoryOnUpdate"}]}]})");
    ASSERT_TRUE(run.ready()) << run.client.log();
    ASSERT_TRUE(run.wait_list(MainMenu{}, 40s)) << run.client.log();
    run.client.press(MainMenu{}, kOptionsRow);

    // The two buttons: the blue runs along a line of the administrators' row above the
    // buttons' labels (whose white letters would cut the runs).
    const OptionRow admin = option_rows(true).back();
    const float line = admin.y + 8.0f;
    const float mid = admin.y + admin.height / 2.0f;
    std::vector<float> starts;
    ASSERT_TRUE(eventually(
        [&] {
            const Shot shot = run.client.shot();
            // Each poll scans a new screenshot, so starts left from an earlier poll would add up
            // and the count could miss 2.
            starts.clear();
            bool inside = false;
            for (int x = static_cast<int>(kOptionsControlX); x < kWindowWidth; ++x) {
                // A run starts where a blue column follows one that is not blue: blue at 700 to
                // 799 and 820 to 919 gives starts of 700 and 820.
                const bool blue = shot.count(Rect{static_cast<float>(x), line, 1, 1}, blue_ish) == 1;
                if (blue && !inside)
                    starts.push_back(static_cast<float>(x));
                inside = blue;
            }
            return starts.size() == 2;
        },
        15s))
        << starts.size() << " blue runs";
    run.client.click(Point{starts[0] + 20, mid});
    ASSERT_TRUE(eventually(
        [&] { return run.server.count(wire::to_text(Packet{packet::AdminGenCards{100}})) == 1; }, 10s))
        << run.server.records();
    run.client.click(Point{starts[1] + 20, mid});
    ASSERT_TRUE(eventually(
        [&] { return run.server.count(wire::to_text(Packet{packet::AdminGenGold{10000}})) == 1; }, 10s))
        << run.server.records();
    // The name part matches both requests, so a repeated or an additional one would push the count
    // past 2.
    EXPECT_EQ(run.server.count_containing({"AdminGen"}), 2u) << "one request per click";
}

TEST(ScenesE2e, LoginWindowShowsTheServersErrorThenLogsInWithoutLoggingTheKey) {
    Session run(R"({"auth": {"error": "Wrong key"}})", {{"LOG_LEVEL", "trace"}}, {});
    ASSERT_TRUE(run.ready()) << run.client.log();
    const LoginLayout layout = login_layout(login_window_rect(kScreen));
    // The login window is recognised by its green button: over 800 of the 60 x 28 = 1680 pixels
    // sampled around the button's middle.
    const auto window_shown = [&] {
        return run.client.shot().count(Rect{layout.centre_x - 30, layout.button_y + 10, 60, 28}, green_ish) >
               800;
    };
    ASSERT_TRUE(eventually(window_shown, 40s)) << run.client.log() << run.server.records();
    const auto fill = [&](std::size_t input, const std::string& text) {
        const Rect r = layout.inputs[input].rect;
        run.client.click(Point{r.x + r.width / 2, r.y + r.height / 2});
        // Whatever the field holds has to go before typing; otherwise the second key would be
        // added to the first, wrong one.
        run.client.key("ctrl+BackSpace");
        run.client.type(text);
    };
    fill(0, "tester");
    fill(1, "wrong-key");
    fill(2, "Tess");
    run.client.click(Point{layout.centre_x, layout.button_y + 24});
    ASSERT_TRUE(eventually(
        [&] {
            return run.server.count_containing({"HandshakeRequest", "Tess"}) == 1;
        },
        10s))
        << run.server.records();
    const Rect error{layout.error_at.x - 60, layout.error_at.y - 10, 120, 20};
    // The red text alone is not enough: the green button must show as well, so the window is still
    // open and ready for the second try.
    ASSERT_TRUE(
        eventually([&] { return window_shown() && run.client.shot().count(error, red_ish) > 30; }, 10s))
        << "the server's error under the button";
    run.client.keep_shot("login_error");

    // Only the key is typed again. The other fields must have kept their text, which the second
    // handshake with "Tess" confirms.
    fill(1, "tester-key");
    run.client.click(Point{layout.centre_x, layout.button_y + 24});
    ASSERT_TRUE(run.wait_list(MainMenu{}, 20s)) << run.client.log() << run.server.records();
    EXPECT_EQ(run.server.count_containing({"HandshakeRequest", "Tess"}), 2u);
    const std::string log = run.client.log();
    // Without this check an empty log, or one without traffic, would pass the two searches for the
    // keys that follow.
    EXPECT_NE(log.find(">> "), std::string::npos) << "the traffic records are there";
    EXPECT_EQ(log.find("wrong-key"), std::string::npos);
    EXPECT_EQ(log.find("tester-key"), std::string::npos);
}

}  // namespace
}  // namespace quillfen
