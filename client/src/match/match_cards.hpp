// match_cards: the cards the match puts on its board, one recipe each: the local hero,
// deck and hand cards built from their faces, the opponent's face-down deck and hand
// cards, and cards the server spawns. A face-down card has no art or name (empty
// tex_name and name) and is drawn as a card back.
#pragma once

#include <chrono>  // creation time

#include "cards/render_card.hpp"  // the cards built
#include "model/card.hpp"         // faces
#include "model/id.hpp"           // card and player ids
#include "model/location.hpp"     // pending moves

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The local hero: face up, scale 0.5, shadowed, visible.
RenderCard hero_card(const Id& id, const Card& face);
// A local deck card: face up, scale 0.5, shadowed, hidden in the pile.
RenderCard local_deck_card(const Id& id, const Card& face);
// An opponent's deck card: face down, scale 0, hidden in the pile.
RenderCard opponent_deck_card(const Id& id);
// A local hand card dealt from the local deck: face up, scale 0.5, shadowed.
RenderCard local_hand_card(const Id& id, const Card& face, const Id& local_id);
// An opponent's hand card dealt from the opponent's deck: face down, scale 0.
RenderCard opponent_hand_card(const Id& id, const Id& opponent_id);
// A card the server creates: face up, scale 0.5, shadowed, visible, not yet placed.
RenderCard spawned_card(const Id& id, const Card& face);
// Shows the face on the card: its art, name and numbers; created now.
void reveal_card(RenderCard& card, const Card& face);

}  // namespace quillfen
