// The gallery's pure parts: which cards it shows in which order, and where the page puts
// headings, cards, chips and its foot for a screen width.
#include <gtest/gtest.h>

#include "scenes/gallery/gallery_catalogue.hpp"
#include "scenes/gallery/gallery_layout.hpp"

namespace quillfen {
namespace {

Card card(const char* id, std::int16_t tier, bool listed = true, const char* name = nullptr) {
    Card c;
    c.id = id;
    c.tier = Tier{tier};
    c.is_listed = listed;
    // Without a name the card sorts by one made from its id: "apple_pie" takes its place as "Apple
    // Pie".
    if (name)
        c.name = name;
    return c;
}

// Nine cards go in and seven come out. "orc" is dropped for being unlisted, "Penalty" although it
// is listed and has an ordinary tier.
TEST(GalleryCatalogue, ListsListedCardsByTierInByteOrderOfTheirNames) {
    const Gallery gallery = build_gallery({
        card("Penalty", 1),
        card("zed", 2),
        card("orc", 1, false),
        card("apple_pie", 1),
        card("b", 1, true, "Apple"),  // a prefix of "Apple Pie" sorts first
        card("x", 1, true, "Zoo"),    // upper case before lower case, byte by byte
        card("y", 1, true, "apple"),
        card("second", 1, true, "Apple"),  // an equal name keeps its catalogue place
        card("neg", -1),
    });
    ASSERT_EQ(gallery.size(), 3u);
    EXPECT_EQ(gallery.begin()->first, -1) << "ascending tiers";
    std::vector<std::string> ids;
    for (const GalleryEntry& e : gallery.at(1)) {
        ids.push_back(e.first.card.id);
        EXPECT_EQ(e.second, Rarity::Normal);
        EXPECT_EQ(e.first.scale, 0.5f);
        EXPECT_TRUE(e.first.shadow);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "second", "apple_pie", "x", "y"}));
    EXPECT_EQ(gallery.at(2).size(), 1u);
    // The two neighbours compared are "b" and "second", both named "Apple", so a drawn card's id
    // cannot come from its name alone.
    EXPECT_NE(gallery.at(1)[0].first.id, gallery.at(1)[1].first.id) << "every card its own id";
}

// Positions already include the scroll: the heading sits at 128 on the page and at 28 once
// scrolled by -100. Card centres are 272 apart, so a fifth card would be centred at 1280 and reach
// 1408, past the 1336 edge. Ten cards therefore take three rows.
TEST(GalleryLayout, RowsBreakAtTheScreenEdgeAndHeadingsFollowTheirRows) {
    const GalleryLayout page = gallery_layout({10, 3}, 1336.0f, Point{0.0f, -100.0f}, 40.0f);
    ASSERT_EQ(page.tiers.size(), 2u);
    const GalleryTierSpot& first = page.tiers[0];
    EXPECT_EQ(first.heading, (Point{64.0f, 28.0f}));
    ASSERT_EQ(first.cards.size(), 10u);
    EXPECT_EQ(first.rows, 3u) << "four cards a row at 1336 pixels";
    const float xs[] = {192, 464, 736, 1008, 192};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(first.cards[i].centre.x, xs[i]) << i;
    EXPECT_EQ(first.cards[0].centre.y, 28.0f + 324.0f);
    EXPECT_EQ(first.cards[4].centre.y, 28.0f + 324.0f + 456.0f);
    // A tier takes 192 plus 456 for each row, a part-filled row counting in full: 28 + 192 + 1368
    // = 1588 for the second heading, then 2236 for the foot.
    EXPECT_EQ(page.tiers[1].heading.y, 28.0f + 192.0f + 3 * 456.0f);
    EXPECT_EQ(page.tiers[1].rows, 1u);
    EXPECT_EQ(page.foot_y, page.tiers[1].heading.y + 192.0f + 456.0f);

    // The second card is centred at 464. Four chips and the recipe box stand side by side from 400
    // to 560, and their bottom edge, 228 - 32 = 196 above the centre, is the card's top edge.
    const GalleryCardSpot& spot = first.cards[1];
    EXPECT_EQ(spot.chips[0], (Rect{464 - 64, spot.centre.y - 228, 32, 32}));
    EXPECT_EQ(spot.chips[3], (Rect{464 + 32, spot.centre.y - 228, 32, 32}));
    EXPECT_EQ(spot.recipe, (Rect{464 + 64, spot.centre.y - 228, 32, 32}));
    EXPECT_TRUE(gallery_hit(spot.chips[0], Point{400, spot.centre.y - 196})) << "borders included";
    EXPECT_FALSE(gallery_hit(spot.chips[0], Point{400, spot.centre.y - 195}));
    // This is the card's bottom right corner, half of 256 by 392 from its centre, and it still
    // counts as a hit.
    EXPECT_TRUE(gallery_card_hit(spot.centre, Point{464 + 128, spot.centre.y + 196}));
    EXPECT_EQ(page.page_height, kGalleryMinHeight) << "a short page keeps its height";
}

TEST(GalleryLayout, ALargeCataloguePageGrowsToHoldItsFoot) {
    // Four cards a row make 50 rows, which puts the foot at 128 + 192 + 50 * 456 = 23120 and the
    // page height at 23338.
    const GalleryLayout page = gallery_layout({200}, 1336.0f, Point{}, 90.0f);
    EXPECT_EQ(page.tiers[0].rows, 50u);
    EXPECT_EQ(page.page_height, page.foot_y + 64.0f + 90.0f + 64.0f);
    // Scrolled to the end, the foot and its description still lie on the page.
    const GalleryLayout scrolled =
        gallery_layout({200}, 1336.0f, Point{0.0f, -page.page_height + 900.0f}, 90.0f);
    // The height must not change with the scroll, or the end of the page would move while the
    // player scrolls towards it. Here the foot lands at 682 and its description ends at 836,
    // inside the 900 high screen.
    EXPECT_EQ(scrolled.page_height, page.page_height);
    EXPECT_LT(scrolled.foot_y + 64.0f + 90.0f, 900.0f);
}

}  // namespace
}  // namespace quillfen
