#include "scenes/gallery/gallery_catalogue.hpp"

#include <algorithm>  // stable_sort

namespace quillfen {

Gallery build_gallery(const std::vector<Card>& cards) {
    Gallery gallery;
    for (const Card& card : cards) {
        if (card.id == kPenaltyCardKey || !card.is_listed)
            continue;
        gallery[card.tier.value].emplace_back(RenderCard::shadowed(card, kGalleryBuildScale), Rarity::Normal);
    }
    for (auto& [tier, entries] : gallery) {
        // std::string's ordering compares its bytes as unsigned characters; a prefix sorts first.
        std::stable_sort(entries.begin(), entries.end(), [](const GalleryEntry& a, const GalleryEntry& b) {
            return a.first.name < b.first.name;
        });
    }
    return gallery;
}

}  // namespace quillfen
