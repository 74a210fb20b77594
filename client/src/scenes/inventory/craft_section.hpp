// craft_section: the crafting half of the inventory page: the grid of listed catalogue
// cards right of the item panel, faded unless the player holds every craft item of the
// card's recipe (a tooltip on a faded card, the pointer on a craftable one, whose click
// opens the craft window), and the modal craft window with the card, the items it costs
// and "craft", whose press the scene's update sends (RequestCardCraft: craft_card_now),
// closing the window. Main thread; the drawing runs inside the inventory scene's render,
// the grid under App's inventory lock, taking the grid's lock, then the craft card's.
#pragma once

#include <optional>  // the open window's card
#include <vector>    // the grid

#include "cards/render_card.hpp"           // grid cards
#include "core/outbox.hpp"                 // where the craft request leaves
#include "game/craft_item_collection.hpp"  // what the player holds
#include "lib/concurrent_map.hpp"          // the catalogue
#include "lib/guarded.hpp"                 // the scene's fields
#include "model/card.hpp"                  // catalogue cards
#include "toolkit/point.hpp"               // the page offset

namespace quillfen {

class App;
struct RlBackend;

}  // namespace quillfen

namespace quillfen::inventory {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr const char* kCraftWindowId = "craft_window";

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// A card with a recipe whose every item the player holds at least the asked count of
// (an empty recipe needs nothing).
bool is_craftable(const Card& card, const CraftItemCollection& items);

// The grid's cards: every listed catalogue card but "Penalty", in the catalogue's order.
std::vector<RenderCard> build_craft_list(const ConcurrentMap<std::string, Card>& catalogue);

// Builds the grid once, then lays out, hovers and draws it at page offset scroll for
// the player's items, only the cards within the clip (or the screen); a click on a
// craftable card opens its window. Returns acc.
float render_craft_grid(App& app, const CraftItemCollection& items, Point scroll,
                        Guarded<std::vector<RenderCard>>& list, Guarded<std::optional<Card>>& craft_card);

// The craft window while craft_card is set; the close button or Escape close it. The card
// whose "craft" was pressed, if any.
std::optional<Card> render_craft_window(App& app, Guarded<std::optional<Card>>& craft_card);

// Sends RequestCardCraft for the card; once sent, plays "gui_buy", closes the window and
// clears craft_card. Not sent: the notice shows, no sound, and the window stays for another try.
void craft_card_now(App& app, Outbox& outbox, RlBackend& backend, const Card& card,
                    Guarded<std::optional<Card>>& craft_card);

}  // namespace quillfen::inventory
