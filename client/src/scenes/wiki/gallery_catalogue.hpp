// gallery_catalogue: the gallery's cards by tier, built once from the catalogue: the
// penalty card and unlisted cards left out, each tier's cards in a stable byte-wise order
// of their names, each shown at first in its Normal face.
#pragma once

#include <cstdint>  // tiers
#include <map>      // the gallery by tier
#include <utility>  // entries
#include <vector>   // the cards of a tier

#include "cards/render_card.hpp"
#include "model/card.hpp"
#include "model/rarity.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// One card of the gallery and the rarity its chips chose (Normal at first).
using GalleryEntry = std::pair<RenderCard, Rarity>;
// Tier -> its cards, iterated in ascending tier order.
using Gallery = std::map<std::int16_t, std::vector<GalleryEntry>>;

// The catalogue key of the card the gallery never shows.
inline constexpr const char* kPenaltyCardKey = "Penalty";
// The scale a gallery card is built with (it is drawn at 1).
inline constexpr float kGalleryBuildScale = 0.5f;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The gallery of the cards, taken in the given order; names compare byte by byte.
Gallery build_gallery(const std::vector<Card>& cards);

}  // namespace quillfen
