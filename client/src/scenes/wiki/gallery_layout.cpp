/*
 * Turns card counts, a screen width and a scroll origin into places on the gallery page, by
 * arithmetic alone with no stored state. gallery_layout stacks the tiers downwards, and the tier
 * spots it returns are the input of gallery_card_spot and gallery_cards_within, so both agree on
 * rows and columns. The y values include the scroll origin, so a band must be given in the same
 * coordinates; only page_height is free of it.
 */
#include "scenes/wiki/gallery_layout.hpp"

#include <algorithm>  // max, min
#include <cmath>      // ceil, floor

namespace quillfen {

namespace {

GalleryCardSpot card_spot(Point centre) {
    GalleryCardSpot spot{centre, {}, {}};
    const float y = centre.y - kGalleryChipRise;
    // The four chips span 64 left of the centre to 64 right of it; the recipe square continues the
    // row from 64 to 96.
    for (std::size_t i = 0; i < spot.chips.size(); ++i)
        spot.chips[i] = Rect{centre.x - 2.0f * kGalleryChip + kGalleryChip * static_cast<float>(i), y,
                             kGalleryChip, kGalleryChip};
    spot.recipe = Rect{centre.x + 2.0f * kGalleryChip, y, kGalleryChip, kGalleryChip};
    return spot;
}

// Cards a row: after a card, the next starts a new row once (x + 272) + 256 >= w - 64.
std::size_t cards_per_row(float w) {
    // The first card needs no room check, so per_row is at least 1 and can be divided by. At w =
    // 1920 the limit is 1856: the sums 720 to 1808 pass and 2080 fails, which gives 6.
    std::size_t n = 1;
    float next_x = kGalleryFirstX + kGalleryPitchX;
    while (next_x + 2.0f * kGalleryHalfWidth < w - kGalleryMargin) {
        ++n;
        next_x += kGalleryPitchX;
    }
    return n;
}

float first_row_y(const GalleryTierSpot& tier) {
    return tier.heading.y + kGalleryHeadingToCard;
}

}  // namespace

GalleryLayout gallery_layout(const std::vector<std::size_t>& tier_counts, float w, Point origin,
                             float foot_text_height) {
    GalleryLayout layout;
    layout.tiers.reserve(tier_counts.size());
    const std::size_t per_row = cards_per_row(w);
    float heading_y = origin.y + kGalleryFirstHeading;
    for (const std::size_t count : tier_counts) {
        // A part-filled row counts as a row: 7 cards at 3 a row give (7 + 2) / 3 = 3.
        const GalleryTierSpot tier{Point{kGalleryMargin, heading_y}, count, per_row,
                                   count == 0 ? 0u : (count + per_row - 1) / per_row};
        heading_y += kGalleryHeadingGap + kGalleryPitchY * static_cast<float>(tier.rows);
        layout.tiers.push_back(tier);
    }
    layout.foot_y = heading_y;
    // The page ends a margin below the description, however many tiers stand above it.
    const float content_end = (heading_y - origin.y) + kGalleryFootText + foot_text_height + kGalleryMargin;
    layout.page_height = std::max(kGalleryMinHeight, content_end);
    return layout;
}

GalleryCardSpot gallery_card_spot(const GalleryTierSpot& tier, std::size_t i) {
    const std::size_t row = i / tier.per_row;
    const std::size_t column = i % tier.per_row;
    return card_spot(Point{kGalleryFirstX + kGalleryPitchX * static_cast<float>(column),
                           first_row_y(tier) + kGalleryPitchY * static_cast<float>(row)});
}

GalleryRange gallery_cards_within(const GalleryTierSpot& tier, float top, float bottom) {
    // A row reaches from its chips above the face to its shadow below it.
    const float above = kGalleryChipRise + kGalleryCardReach;
    const float below = kGalleryHalfHeight + kGalleryCardReach;
    const float first_y = first_row_y(tier);
    // Rounding up finds the first row whose lower reach touches top; rounding down finds the last
    // whose upper reach touches bottom.
    const float from = std::ceil((top - below - first_y) / kGalleryPitchY);
    const float to = std::floor((bottom + above - first_y) / kGalleryPitchY);
    const auto rows = static_cast<float>(tier.rows);
    if (tier.count == 0 || to < 0.0f || from >= rows || from > to)
        return GalleryRange{};
    // The clamping is done in float, because converting a negative float to size_t is undefined.
    const auto first_row = static_cast<std::size_t>(std::max(from, 0.0f));
    const auto last_row = static_cast<std::size_t>(std::min(to, rows - 1.0f));
    return GalleryRange{first_row * tier.per_row, std::min(tier.count, (last_row + 1) * tier.per_row)};
}

bool gallery_hit(Rect r, Point p) {
    return r.contains(p.x, p.y);
}

bool gallery_card_hit(Point centre, Point p) {
    return gallery_hit(Rect{centre.x - kGalleryHalfWidth, centre.y - kGalleryHalfHeight,
                            2.0f * kGalleryHalfWidth, 2.0f * kGalleryHalfHeight},
                       p);
}

}  // namespace quillfen
