// Poses of the match board's places by screen width band.
#include "cards/location_way.hpp"

#include <gtest/gtest.h>

#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using test::WindowTest;

// The viewing player: places with this id are the near side of the board, and other ids are the
// far side.
const std::string kMe = "me";

Location own_hand() {
    return Location{location::Hand{Id{kMe}}};
}

TEST(WayAtLocation, ScalesByWidthBand) {
    struct Case {
        float width;
        float own_hand, opponent_hand, row, mouse;
    };
    // Each pair of rows is one band, and the lower bounds 2000, 1500 and 800 belong to the wider
    // band: at 1500 the own hand is 0.55, at 1499 it is 0.45.
    const Case cases[] = {
        {2560, 0.65f, 0.35f, 0.6f, 0.78f}, {2000, 0.65f, 0.35f, 0.6f, 0.78f},
        {1999, 0.55f, 0.3f, 0.5f, 0.66f},  {1500, 0.55f, 0.3f, 0.5f, 0.66f},
        {1499, 0.45f, 0.25f, 0.4f, 0.54f}, {800, 0.45f, 0.25f, 0.4f, 0.54f},
        {799, 0.35f, 0.2f, 0.35f, 0.42f},  {100, 0.35f, 0.2f, 0.35f, 0.42f},
    };
    const Point mouse{1, 2};
    for (const auto& c : cases) {
        const Point screen{c.width, 700};
        EXPECT_EQ(way_at_location(kMe, own_hand(), screen, mouse).scale, c.own_hand) << c.width;
        EXPECT_EQ(way_at_location(kMe, Location{location::Hand{Id{"you"}}}, screen, mouse).scale,
                  c.opponent_hand)
            << c.width;
        // Rows have the same scale for both players, unlike hands, where the opponent's is drawn
        // smaller.
        EXPECT_EQ(way_at_location(kMe, Location{location::Row{Id{kMe}}}, screen, mouse).scale, c.row)
            << c.width;
        EXPECT_EQ(way_at_location(kMe, Location{location::Row{Id{"you"}}}, screen, mouse).scale, c.row)
            << c.width;
        EXPECT_EQ(way_at_location(kMe, Location{location::Mouse{}}, screen, mouse).scale, c.mouse) << c.width;
    }
}

TEST(WayAtLocation, PlacesOnA1336By900Screen) {
    const Point screen{1336, 900};
    // Decks do not follow the bands: their scale is the screen width over 7680.
    const float s = 1336.0f / 7680.0f;
    struct Case {
        const char* name;
        Location location;
        Way want;
    };
    // Hands sit centred on the bottom or top edge, x = 1336 / 2 = 668. Rows lie 100 below or above
    // the middle, 450 + 100 = 550 and 450 - 100 = 350. The mouse place takes the point passed in,
    // here (40, 50).
    const Case cases[] = {
        {"own hand", own_hand(), {668, 900, 0, 0.45f}},
        {"opponent hand", Location{location::Hand{Id{"you"}}}, {668, 0, 0, 0.25f}},
        {"own row", Location{location::Row{Id{kMe}}}, {668, 550, 0, 0.4f}},
        {"opponent row", Location{location::Row{Id{"you"}}}, {668, 350, 0, 0.4f}},
        {"own deck", Location{location::Deck{Id{kMe}}}, {1336 - 32 - 128 * s, 900 - 32 - 196 * s, 0, s}},
        {"opponent deck", Location{location::Deck{Id{"you"}}}, {291 + 128 * s, 32 + 196 * s, 0, s}},
        {"mouse", Location{location::Mouse{}}, {40, 50, 0, 0.54f}},
        {"an id equal only ignoring case is the opponent's",
         Location{location::Hand{Id{"ME"}}},
         {668, 0, 0, 0.25f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(way_at_location(kMe, c.location, screen, Point{40, 50}), c.want) << c.name;
    }
    // The deck pose is checked once more against plain numbers, since the table repeats the
    // formula: x = 1336 - 32 - 128 * 0.173958 = 1281.73 and y = 900 - 32 - 196 * 0.173958 =
    // 833.90.
    const Way deck = way_at_location(kMe, Location{location::Deck{Id{kMe}}}, screen, {});
    EXPECT_NEAR(deck.scale, 0.173958f, 1e-6);
    EXPECT_NEAR(deck.x, 1281.73f, 0.01f);
    EXPECT_NEAR(deck.y, 833.90f, 0.01f);
}

TEST(WayAtLocation, VoidIsARandomPointOfTheScreenAtFullSize) {
    // The point is random, so many draws check the range: zero is allowed, the width and height
    // themselves are not.
    for (int i = 0; i < 200; ++i) {
        const Way way = way_at_location(kMe, Location{location::Void{}}, Point{300, 200}, {});
        EXPECT_GE(way.x, 0);
        EXPECT_LT(way.x, 300);
        EXPECT_GE(way.y, 0);
        EXPECT_LT(way.y, 200);
        EXPECT_EQ(way.scale, 1.0f);
        EXPECT_EQ(way.rotation, 0.0f);
    }
}

TEST_F(WindowTest, WayFromLocationReadsTheBackendsScreenSize) {
    backend().screen_size = Point{1336, 900};
    EXPECT_EQ(way_from_location(kMe, own_hand()), (Way{668, 900, 0, 0.45f}));
    // A changed size must show in the next call, so the size cannot be cached: the row is now at y
    // = 1000 / 2 - 100 = 400, and width 2400 gives scale 0.6.
    backend().screen_size = Point{2400, 1000};
    EXPECT_EQ(way_from_location(kMe, Location{location::Row{Id{"you"}}}), (Way{1200, 400, 0, 0.6f}));
}

}  // namespace
}  // namespace quillfen
