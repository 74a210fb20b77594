#include "scenes/wiki/gallery_catalogue.hpp"

#include <algorithm>  // stable_sort
#include <string>     // names
#include <utility>    // name and card

namespace quillfen {

Gallery build_gallery(const std::vector<Card>& cards) {
    // The cards are put in order before their entries are made, so that the sort moves a
    // name and a pointer, not a whole shown card.
    std::map<std::int16_t, std::vector<std::pair<std::string, const Card*>>> order;
    for (const Card& card : cards) {
        if (card.id == kPenaltyCardKey || !card.is_listed)
            continue;
        order[card.tier.value].emplace_back(card.get_name(), &card);
    }
    Gallery gallery;
    for (auto& [tier, named] : order) {
        // std::string's ordering compares its bytes as unsigned characters; a prefix sorts first.
        std::stable_sort(named.begin(), named.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<GalleryEntry>& entries = gallery[tier];
        entries.reserve(named.size());
        for (const auto& [name, card] : named)
            entries.emplace_back(RenderCard::shadowed(*card, kGalleryBuildScale), Rarity::Normal);
    }
    return gallery;
}

}  // namespace quillfen
