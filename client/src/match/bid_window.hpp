// bid_window: the bid phase's window "pvp_bid": the time left to bid, one coin button per
// amount the player's gold covers, the waiting texts of both players, and both profile
// lines in its corners. The countdown and the amounts are pure functions; the window is
// drawn from a BidView of plain values and reports the amount clicked, which the match
// screen sends (place_bid) and records only once it went out.
#pragma once

#include <array>     // the amounts
#include <chrono>    // the bid clock
#include <cstdint>   // amounts, milliseconds
#include <optional>  // no countdown
#include <string>    // texts
#include <vector>    // offered amounts

#include "match/match_windows.hpp"          // the window id
#include "model/player_public_profile.hpp"  // the corners
#include "toolkit/gui_entity.hpp"           // the coin buttons
#include "toolkit/loader.hpp"               // waiting for the opponent
#include "toolkit/rect.hpp"                 // the window's rectangle

namespace quillfen {

class Outbox;
struct PvpState;
struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The amounts a player may bid, ascending.
inline constexpr std::array<std::int64_t, 9> kBidAmounts{10, 20, 50, 100, 200, 500, 1000, 2000, 5000};
inline constexpr const char* kBidPrompt = "Place your bid, twice the lowest will form the bank";
inline constexpr const char* kBidPlaced = "Bid done! Now waiting for opponent";
inline constexpr const char* kEnemyBidPlaced = "Bid done!";
// Where the coin buttons start in the window and their row height.
inline constexpr float kBidButtonsLeft = 40.0f;
inline constexpr float kBidButtonsBelowCentre = 40.0f;
inline constexpr float kBidButtonRow = 40.0f;
inline constexpr float kBidButtonGap = 20.0f;

// The countdown of one frame: the part of the time left (0..1), the seconds shown and
// the typeface they are shown in.
struct BidCountdown {
    float fraction = 0.0f;
    std::string seconds;
    std::string font;
};

// What one frame of the window shows.
struct BidView {
    // The bid placed, 0 while none.
    std::int64_t placed = 0;
    bool enemy_placed = false;
    std::int64_t remaining_ms = 0;
    std::int64_t total_ms = 0;
    // The player's gold decides the amounts offered.
    std::int64_t gold = 0;
    PlayerPublicProfile own;
    PlayerPublicProfile enemy;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The amounts not above gold, in order (a prefix of kBidAmounts).
std::vector<std::int64_t> bid_amounts(std::int64_t gold);

// "play-60" for a fraction up to 0.1, "play-50" up to 0.2, "play-40" up to 0.5, else "play-30".
std::string bid_countdown_font(float fraction);

// The countdown with remaining_ms of total_ms left: nothing once the time is over or when
// the total is not positive; the fraction is clamped to 0..1.
std::optional<BidCountdown> bid_countdown(std::int64_t remaining_ms, std::int64_t total_ms);

// The whole milliseconds from now to started + timeout (saturated, never overflowing).
std::int64_t bid_remaining_ms(std::chrono::system_clock::time_point started, std::chrono::nanoseconds timeout,
                              std::chrono::system_clock::time_point now);

// The window's rectangle: 0.65 x 0.55 of the screen, centred.
Rect bid_window_rect(Point screen);

// The coin button of an amount.
GuiEntity bid_button(std::uint32_t layer, std::int64_t amount);

// Creates the window when it is not open; true when it was created this call.
bool open_bid_window(RlBackend& backend);

// Draws the window for the frame and the opponent's side (the waiting indicator is made,
// advanced or dropped in loader); the amount clicked, or 0.
std::int64_t render_bid_window(RlBackend& backend, const BidView& view, std::optional<Loader>& loader);

// Sends the bid of the match and records it as placed; an unsent bid (no connection) is
// logged and not recorded, so the buttons stay. True when it went out.
bool place_bid(Outbox& outbox, PvpState& state, std::int64_t amount);

}  // namespace quillfen
