// gallery_layout: where the gallery page puts everything for a screen width and a scroll
// offset: the tier headings, the card centres and their row breaks, each card's rarity
// chips and recipe square, the page foot, and how tall the page must be to hold it all;
// and which cards of a tier stand in a band of the page (the view), so that a page of
// any length is drawn by what it shows. A tier is held as its counts, its cards' places
// computed on demand. Plain computation, shared by the scene and by whatever drives it
// (tests included).
#pragma once

#include <array>    // the four chips
#include <cstddef>  // counts
#include <vector>   // tiers and cards

#include "cards/card_size.hpp"  // the card's size
#include "toolkit/point.hpp"
#include "toolkit/rect.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The page's height when its content fits in it; a longer page grows.
inline constexpr float kGalleryMinHeight = 9500.0f;
// Width kept clear of the page for the vertical scroll bar.
inline constexpr float kGalleryScrollBar = 12.0f;
// Left edge of headings and foot texts; top of the first heading below the page top.
inline constexpr float kGalleryMargin = 64.0f;
inline constexpr float kGalleryFirstHeading = 128.0f;
// Card centres: the first, and the pitch across and down; from a heading to its first row.
inline constexpr float kGalleryFirstX = 192.0f;
inline constexpr float kGalleryPitchX = 272.0f;
inline constexpr float kGalleryPitchY = 456.0f;
inline constexpr float kGalleryHeadingToCard = 324.0f;
// From a heading to the next beyond its rows.
inline constexpr float kGalleryHeadingGap = 192.0f;
// A chip's side; the chip row's offset above a card centre.
inline constexpr float kGalleryChip = 32.0f;
inline constexpr float kGalleryChipRise = 228.0f;
// Half the card face, across and down, at scale 1.
inline constexpr float kGalleryHalfWidth = kCardWidth / 2.0f;
inline constexpr float kGalleryHalfHeight = kCardHeight / 2.0f;
// The foot: its veil starts this far above it, the description this far below it.
inline constexpr float kGalleryFootVeil = 32.0f;
inline constexpr float kGalleryFootText = 64.0f;

// One card's place: its centre, its chips (Normal to Legendary) and its recipe square.
struct GalleryCardSpot {
    Point centre;
    std::array<Rect, 4> chips;
    Rect recipe;
};

// How far beyond its face a card may draw: its jitter and its shadow.
inline constexpr float kGalleryCardReach = 16.0f;

// One tier: the heading's top-left, its number of cards, of cards a row and of rows.
struct GalleryTierSpot {
    Point heading;
    std::size_t count = 0;
    std::size_t per_row = 1;
    std::size_t rows = 0;
};

// The cards [first, last) of a tier, in list order.
struct GalleryRange {
    std::size_t first = 0;
    std::size_t last = 0;
};

struct GalleryLayout {
    std::vector<GalleryTierSpot> tiers;
    // Where the foot stands (the y at which a next heading would).
    float foot_y = 0.0f;
    // The page's height: at least kGalleryMinHeight, and enough for the foot's texts.
    float page_height = kGalleryMinHeight;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The page for tiers of these card counts (in tier order), screen width w and the
// scroll offset origin; foot_text_height is the wrapped description's height.
GalleryLayout gallery_layout(const std::vector<std::size_t>& tier_counts, float w, Point origin,
                             float foot_text_height);

// The place of card i of the tier.
GalleryCardSpot gallery_card_spot(const GalleryTierSpot& tier, std::size_t i);

// The cards of the tier whose chips, face, jitter or shadow reach into the band of the
// page from y top to y bottom.
GalleryRange gallery_cards_within(const GalleryTierSpot& tier, float top, float bottom);

// True when p lies in r, borders included.
bool gallery_hit(Rect r, Point p);

// True when p lies on the card face centred at centre (scale 1), borders included.
bool gallery_card_hit(Point centre, Point p);

}  // namespace quillfen
