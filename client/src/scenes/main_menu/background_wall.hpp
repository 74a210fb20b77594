// background_wall: the main menu's backdrop of face-up catalogue cards: the grid that
// covers the screen, the card scale for the screen width, the launch clock, and the moves
// of a card that flies off the screen and of the card that flies in to take its place.
// Everything here is plain computation on values; the scene owns the cards and the locks.
#pragma once

#include <chrono>    // the launch clock
#include <cstdint>   // the overlay's alpha
#include <optional>  // no card from an empty catalogue
#include <vector>    // slots, cards, the catalogue

#include "cards/card_size.hpp"
#include "cards/render_card.hpp"
#include "model/card.hpp"
#include "toolkit/point.hpp"

namespace quillfen::main_menu {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Size of a card face at scale 1.
inline constexpr float kWallCardWidth = kCardWidth;
inline constexpr float kWallCardHeight = kCardHeight;
// A card launches once more whole seconds than this have passed since the last launch.
inline constexpr std::int64_t kWallLaunchAfterSeconds = 2;
// Duration of a card's flight off or onto the screen, and its turn while away.
inline constexpr float kWallFlightSeconds = 1.2f;
inline constexpr float kWallAwayRotation = 270.0f;
// Alpha of the black veil drawn over the cards.
inline constexpr std::uint8_t kWallOverlayAlpha = 230;

// The grid for one screen size: the card scale and the card centres in row order.
struct WallLayout {
    float scale = 0.0f;
    std::vector<Point> slots;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The card scale for a screen width: 0.8125 from 2000, 0.6875 from 1500, 0.5625 from 800, else 0.4375.
float wall_card_scale(float screen_width);

// The grid covering a screen: rows from the top-left corner (card centres), each ending
// with the first card whose right edge reaches the width, while the row's centre line is on screen.
WallLayout wall_layout(Point screen);

// True when more than kWallLaunchAfterSeconds whole seconds separate last from now.
bool wall_launch_due(std::chrono::system_clock::time_point last, std::chrono::system_clock::time_point now);

// A wall card: the card in a uniformly chosen rarity, centred at pos, at scale.
RenderCard wall_card(Card card, Point pos, float scale);

// wall_card of a uniformly chosen catalogue card; nothing from an empty catalogue.
std::optional<RenderCard> wall_random_card(const std::vector<Card>& catalogue, Point pos, float scale);

// Sends the card off to `away` (turned, same scale) and marks it for removal; returns the
// position it left, which waits for a replacement.
Point wall_send_off(RenderCard& card, Point away);

// Places the card at `from`, turned, to fly to `slot` upright at its own scale.
void wall_fly_in(RenderCard& card, Point from, Point slot);

// Sends a uniformly chosen card of the list (leaving ones included) off to `away` and
// moves the leaving cards last; returns the position it left, nothing for an empty list.
std::optional<Point> wall_launch(std::vector<RenderCard>& cards, Point away);

// Moves the leaving cards to the end of the list (drawn last), keeping both groups' order.
void wall_leaving_last(std::vector<RenderCard>& cards);

// Removes the last leaving card whose path has ended; true when one was removed.
bool wall_drop_departed(std::vector<RenderCard>& cards);

}  // namespace quillfen::main_menu
