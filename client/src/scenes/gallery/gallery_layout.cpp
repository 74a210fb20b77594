/*
 * Lays the gallery page out from top to bottom. One running heading_y carries the height used so
 * far from tier to tier and ends as the top of the foot text. The card hit test rebuilds its
 * rectangle from the same centres that the layout hands out.
 */
#include "scenes/gallery/gallery_layout.hpp"

#include <algorithm>  // max

namespace quillfen {

namespace {

GalleryCardSpot card_spot(Point centre) {
    GalleryCardSpot spot{centre, {}, {}};
    const float y = centre.y - kGalleryChipRise;
    // Chip i starts at centre.x + (i - 2) * kGalleryChip, so the row begins two chips left of the
    // card's centre.
    for (std::size_t i = 0; i < spot.chips.size(); ++i)
        spot.chips[i] = Rect{centre.x - 2.0f * kGalleryChip + kGalleryChip * static_cast<float>(i), y,
                             kGalleryChip, kGalleryChip};
    // The recipe square takes the slot that index 4 would have in the chip row.
    spot.recipe = Rect{centre.x + 2.0f * kGalleryChip, y, kGalleryChip, kGalleryChip};
    return spot;
}

}  // namespace

GalleryLayout gallery_layout(const std::vector<std::size_t>& tier_counts, float w, Point origin,
                             float foot_text_height) {
    GalleryLayout layout;
    float heading_y = origin.y + kGalleryFirstHeading;
    for (const std::size_t count : tier_counts) {
        // An empty tier has no rows, so it adds just the heading gap to the page.
        GalleryTierSpot tier{Point{kGalleryMargin, heading_y}, {}, count > 0 ? 1u : 0u};
        Point centre{kGalleryFirstX, heading_y + kGalleryHeadingToCard};
        for (std::size_t i = 0; i < count; ++i) {
            tier.cards.push_back(card_spot(centre));
            centre.x += kGalleryPitchX;
            // The centre already belongs to the next card here. Without the i + 1 < count test, a
            // last card at the edge would open an empty row and push the next heading down.
            if (i + 1 < count && centre.x + 2.0f * kGalleryHalfWidth >= w - kGalleryMargin) {
                centre = Point{kGalleryFirstX, centre.y + kGalleryPitchY};
                ++tier.rows;
            }
        }
        heading_y += kGalleryHeadingGap + kGalleryPitchY * static_cast<float>(tier.rows);
        layout.tiers.push_back(std::move(tier));
    }
    layout.foot_y = heading_y;
    // The page ends a margin below the description, however many tiers stand above it.
    const float content_end = (heading_y - origin.y) + kGalleryFootText + foot_text_height + kGalleryMargin;
    // The content end is measured from origin.y, so scrolling leaves the page height unchanged.
    layout.page_height = std::max(kGalleryMinHeight, content_end);
    return layout;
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
