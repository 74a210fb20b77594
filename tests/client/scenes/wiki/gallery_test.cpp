// The gallery's pure parts: which cards it shows in which order, and where the page puts
// headings, cards, chips and its foot for a screen width.
#include <gtest/gtest.h>

#include "scenes/wiki/gallery_catalogue.hpp"
#include "scenes/wiki/gallery_layout.hpp"

namespace quillfen {
namespace {

Card card(const char* id, std::int16_t tier, bool listed = true, const char* name = nullptr) {
    Card c;
    c.id = id;
    c.tier = Tier{tier};
    c.is_listed = listed;
    if (name)
        c.name = name;
    return c;
}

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
    EXPECT_NE(gallery.at(1)[0].first.id, gallery.at(1)[1].first.id) << "every card its own id";
}

TEST(GalleryLayout, RowsBreakAtTheScreenEdgeAndHeadingsFollowTheirRows) {
    const GalleryLayout page = gallery_layout({10, 3}, 1336.0f, Point{0.0f, -100.0f}, 40.0f);
    ASSERT_EQ(page.tiers.size(), 2u);
    const GalleryTierSpot& first = page.tiers[0];
    EXPECT_EQ(first.heading, (Point{64.0f, 28.0f}));
    ASSERT_EQ(first.count, 10u);
    EXPECT_EQ(first.rows, 3u) << "four cards a row at 1336 pixels";
    const float xs[] = {192, 464, 736, 1008, 192};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(gallery_card_spot(first, i).centre.x, xs[i]) << i;
    EXPECT_EQ(gallery_card_spot(first, 0).centre.y, 28.0f + 324.0f);
    EXPECT_EQ(gallery_card_spot(first, 4).centre.y, 28.0f + 324.0f + 456.0f);
    EXPECT_EQ(page.tiers[1].heading.y, 28.0f + 192.0f + 3 * 456.0f);
    EXPECT_EQ(page.tiers[1].rows, 1u);
    EXPECT_EQ(page.foot_y, page.tiers[1].heading.y + 192.0f + 456.0f);

    const GalleryCardSpot spot = gallery_card_spot(first, 1);
    EXPECT_EQ(spot.chips[0], (Rect{464 - 64, spot.centre.y - 228, 32, 32}));
    EXPECT_EQ(spot.chips[3], (Rect{464 + 32, spot.centre.y - 228, 32, 32}));
    EXPECT_EQ(spot.recipe, (Rect{464 + 64, spot.centre.y - 228, 32, 32}));
    EXPECT_TRUE(gallery_hit(spot.chips[0], Point{400, spot.centre.y - 196})) << "borders included";
    EXPECT_FALSE(gallery_hit(spot.chips[0], Point{400, spot.centre.y - 195}));
    EXPECT_TRUE(gallery_card_hit(spot.centre, Point{464 + 128, spot.centre.y + 196}));
    EXPECT_EQ(page.page_height, kGalleryMinHeight) << "a short page keeps its height";
}

TEST(GalleryLayout, ALargeCataloguePageGrowsToHoldItsFoot) {
    const GalleryLayout page = gallery_layout({200}, 1336.0f, Point{}, 90.0f);
    EXPECT_EQ(page.tiers[0].rows, 50u);
    EXPECT_EQ(page.page_height, page.foot_y + 64.0f + 90.0f + 64.0f);
    // Scrolled to the end, the foot and its description still lie on the page.
    const GalleryLayout scrolled =
        gallery_layout({200}, 1336.0f, Point{0.0f, -page.page_height + 900.0f}, 90.0f);
    EXPECT_EQ(scrolled.page_height, page.page_height);
    EXPECT_LT(scrolled.foot_y + 64.0f + 90.0f, 900.0f);
}

TEST(GalleryLayout, TheCardsWithinABandAreTheRowsReachingIntoIt) {
    // Four cards a row; the first row's centre at 28 + 324 = 352, rows 456 apart. A row
    // reaches from 228 + 16 above its centre (the chips) to 196 + 16 below it (the shadow).
    const GalleryTierSpot tier = gallery_layout({10}, 1336.0f, Point{0.0f, -100.0f}, 40.0f).tiers[0];
    struct Case {
        float top, bottom;
        std::size_t first, last;
    };
    const Case cases[] = {
        {0, 900, 0, 8},                         // rows 0 and 1
        {-500, 352 - 244 - 1, 0, 0},            // above the first row's chips
        {-500, 352 - 244, 0, 4},                // touching them
        {352 + 212, 2000, 0, 10},               // the first row's shadow ends there
        {352 + 212 + 1, 2000, 4, 10},           // past it
        {352 + 212 - 1, 352 + 212 + 10, 0, 8},  // both rows reach into the band
        {352 + 2 * 456 + 212 + 1, 9000, 0, 0},  // below the last row
    };
    for (const Case& c : cases) {
        const GalleryRange r = gallery_cards_within(tier, c.top, c.bottom);
        EXPECT_EQ(r.last - r.first, c.last - c.first) << c.top << ".." << c.bottom;
        if (c.last > c.first) {
            EXPECT_EQ(r.first, c.first) << c.top << ".." << c.bottom;
        }
    }
    // Ten thousand cards: a screen's band holds two rows wherever it lies.
    const GalleryTierSpot large = gallery_layout({10000}, 1336.0f, Point{}, 40.0f).tiers[0];
    const GalleryRange deep = gallery_cards_within(large, 500000.0f, 500900.0f);
    EXPECT_LE(deep.last - deep.first, 12u);
    EXPECT_GT(deep.first, 4000u);
}

}  // namespace
}  // namespace quillfen
