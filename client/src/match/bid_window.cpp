/*
 * Runs the bidding step of a match: a countdown bar, coin buttons for the amounts the player can
 * afford, and both players' profiles. open_bid_window creates the window, render_bid_window draws
 * it from a BidView and returns the amount clicked, and place_bid sends an amount and records it
 * in the PvpState. Drawing never sends or records a bid; it changes only the caller's loader and
 * the backend. The time left comes from bid_remaining_ms, whose negative result after the deadline
 * makes bid_countdown return nothing, so the bar disappears.
 */
#include "match/bid_window.hpp"

#include <algorithm>  // clamp
#include <cmath>      // round
#include <limits>     // saturation

#include <raylib.h>  // the countdown gradient

#include "core/outbox.hpp"         // sending the bid
#include "lib/log.hpp"             // an unsent bid
#include "match/match_frame.hpp"   // the records' target
#include "match/profile_line.hpp"  // the corners
#include "match/pvp_state.hpp"     // the bid placed
#include "model/numbers.hpp"       // the seconds' text
#include "toolkit/palette.hpp"     // colours by role
#include "toolkit/rl_backend.hpp"  // drawing
#include "toolkit/saturate.hpp"    // layers as i32

namespace quillfen {

namespace {

void text_centred(RlBackend& backend, const char* font, const std::string& text, Color color, float x,
                  float y) {
    // A rectangle without size makes the point itself the centre of the text.
    backend.render_text_centered_ex(font, text, color, Rect{x, y, 0.0f, 0.0f}, 0.0f);
}

void draw_countdown(RlBackend& backend, const BidCountdown& countdown, Rect r) {
    const float cy = r.y + r.height / 2.0f;
    // The bar gets thicker as the window gets wider for its height: 1248 by 594 gives about 42
    // pixels.
    const float bar_height = r.width / r.height * 20.0f;
    const Rect bar{r.x + 8.0f, cy - bar_height / 2.0f, r.width - 16.0f, bar_height};
    backend.render_tex(backend.get_static_tex("border"), bar, Point{}, false, 0.0f);
    // The gradient is drawn over the border texture and spans only the remaining fraction, so all
    // its colours stay visible while it shrinks towards the left.
    DrawRectangleGradientEx(Rectangle{bar.x, bar.y, bar.width * countdown.fraction, bar.height},
                            palette::kBidBarStart, palette::kBidBarMiddle, palette::kBidBarMiddle,
                            palette::kBidBarEnd);
    backend.render_text_centered_ex(countdown.font, countdown.seconds, palette::kWhite,
                                    Rect{r.x + r.width / 2.0f, cy, 0.0f, 0.0f}, 0.0f);
}

// The amount of the first coin button clicked, or 0.
std::int64_t draw_buttons(RlBackend& backend, std::int64_t gold, Rect r) {
    const std::vector<std::int64_t> amounts = bid_amounts(gold);
    std::vector<GuiEntity> row;
    for (const std::int64_t amount : amounts) {
        row.push_back(bid_button(backend.gui_layer, amount));
        row.push_back(GuiEntity{GuiEntity::Spacer{kBidButtonGap}});
    }
    const std::vector<GuiDraw> drawn = backend.gui_render_entities(
        row, false, r.x + kBidButtonsLeft, r.y + r.height / 2.0f + kBidButtonsBelowCentre, kBidButtonRow);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        // Every button is followed by a spacer, so button i has its result at 2 * i: the third
        // button is entry 4. Putting anything else in the row would break this index.
        if (drawn[2 * i].result.clicked())
            return amounts[i];
    }
    return 0;
}

}  // namespace

// Keeps the order of kBidAmounts and includes an amount equal to the gold. With too little gold
// for any of them the list is empty, no button is drawn and draw_buttons returns 0.
std::vector<std::int64_t> bid_amounts(std::int64_t gold) {
    std::vector<std::int64_t> amounts;
    for (const std::int64_t amount : kBidAmounts) {
        if (amount <= gold)
            amounts.push_back(amount);
    }
    return amounts;
}

std::string bid_countdown_font(float fraction) {
    if (fraction >= 0.0f && fraction <= 0.1f)
        return "play-60";
    if (fraction > 0.1f && fraction <= 0.2f)
        return "play-50";
    if (fraction > 0.2f && fraction <= 0.5f)
        return "play-40";
    return "play-30";
}

// With 4400 of 20000 ms left the fraction is 0.22, the seconds round to 4 and the font is
// "play-40". Zero remaining still gives a countdown, with an empty bar, and more time than the
// total is clamped to a full one.
std::optional<BidCountdown> bid_countdown(std::int64_t remaining_ms, std::int64_t total_ms) {
    if (total_ms <= 0 || remaining_ms < 0)
        return std::nullopt;
    const float fraction =
        std::clamp(static_cast<float>(remaining_ms) / static_cast<float>(total_ms), 0.0f, 1.0f);
    const float seconds = std::round(static_cast<float>(remaining_ms) / 1000.0f);
    return BidCountdown{fraction, display_number(seconds), bid_countdown_font(fraction)};
}

// A start at 10000 ms with a timeout of 30 s, seen at 25000 ms, leaves 15000. Every value is cut
// to whole milliseconds before the arithmetic.
std::int64_t bid_remaining_ms(std::chrono::system_clock::time_point started, std::chrono::nanoseconds timeout,
                              std::chrono::system_clock::time_point now) {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const std::int64_t start = duration_cast<milliseconds>(started.time_since_epoch()).count();
    const std::int64_t span = duration_cast<milliseconds>(timeout).count();
    const std::int64_t at = duration_cast<milliseconds>(now.time_since_epoch()).count();
    std::int64_t deadline = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of span tells
    // which limit was passed.
    if (__builtin_add_overflow(start, span, &deadline))
        deadline = span > 0 ? kMax : kMin;
    std::int64_t remaining = 0;
    if (__builtin_sub_overflow(deadline, at, &remaining))
        remaining = deadline > 0 ? kMax : kMin;
    return remaining;
}

// The offsets are half the size factors, which centres the window: 1920 by 1080 gives 1248 by 594
// at 336, 243.
Rect bid_window_rect(Point screen) {
    return Rect{screen.x / 2.0f - 0.325f * screen.x, screen.y / 2.0f - 0.275f * screen.y, 0.65f * screen.x,
                0.55f * screen.y};
}

GuiEntity bid_button(std::uint32_t layer, std::int64_t amount) {
    GuiEntity::Button button;
    // A layer too large for 32 signed bits becomes the largest one instead of wrapping to a
    // negative layer.
    const auto signed_layer = saturate_cast<std::int32_t>(layer);
    button.text = GuiText{std::to_string(amount), "play-30",      GuiPadding{0.0f, 10.0f, 10.0f, 0.0f},
                          palette::kGold,         palette::kGold, 0.0f,
                          kAlignCenter,           signed_layer};
    button.tile = GuiEntity::Texture{"coin", Point{24.0f, 24.0f}, GuiPadding{0.0f, 5.0f, 5.0f, 0.0f}};
    button.layer = signed_layer;
    button.reserved = {0.0f, 10.0f, 10.0f, 0.0f};
    button.border_width = 2.5f;
    button.border_color = palette::kOutline;
    button.corner_radius = 2.0f;
    button.background = palette::kWhite;
    button.hover_background = palette::kLightHover;
    return GuiEntity{std::move(button)};
}

// True only on the call that creates the window. Its rectangle is taken from the screen size at
// that moment, and later calls leave an open window as it is.
bool open_bid_window(RlBackend& backend) {
    if (backend.gui_has_window(std::string{kBidWindow}))
        return false;
    backend.gui_create_window(std::string{kBidWindow}, Animation::default_bubble(),
                              bid_window_rect(backend.screen_size), false, false, false, std::nullopt, 0);
    return true;
}

std::int64_t render_bid_window(RlBackend& backend, const BidView& view, std::optional<Loader>& loader) {
    // Set inside the callback; it stays 0 when no button was clicked or a bid is already placed.
    std::int64_t chosen = 0;
    const WindowDraw drawn = backend.gui_render_window(std::string{kBidWindow}, [&](Rect r) {
        const float cx = r.x + r.width / 2.0f;
        const float cy = r.y + r.height / 2.0f;
        if (const auto countdown = bid_countdown(view.remaining_ms, view.total_ms))
            draw_countdown(backend, *countdown, r);
        // A placed bid replaces the buttons with a text, so no second amount can be chosen while
        // the view reports one.
        if (view.placed != 0) {
            text_centred(backend, "play-30", kBidPlaced, palette::kInk, cx, cy - 20.0f + r.height / 4.0f);
        } else {
            chosen = draw_buttons(backend, view.gold, r);
            text_centred(backend, "play-30", kBidPrompt, palette::kInk, cx, cy - 20.0f + r.height / 4.0f);
        }
        if (view.enemy_placed) {
            // The loader belongs to the caller because it has to live across frames: created on
            // the first frame without an enemy bid, advanced on later ones, and dropped as soon as
            // the enemy has bid.
            loader.reset();
            text_centred(backend, "play-30", kEnemyBidPlaced, palette::kPositive, cx, r.y + 0.3f * r.height);
        } else if (!loader) {
            loader = Loader::create(std::nullopt, false, cx, cy - 100.0f);
        } else {
            loader->update(GetFrameTime());
        }
        render_profile(backend, view.enemy, std::nullopt, true, r.x, r.y, r.height);
        render_profile(backend, view.own, view.gold, false, r.x + r.width, r.y + r.height - r.height / 6.0f,
                       r.height);
    });
    // The window has no close button and ignores Escape: only a foreign close ends up here.
    if (drawn.closed)
        log::error(kPvpTarget, "Incorrect window result");
    return chosen;
}

// Refuses 0, which render_bid_window returns when nothing was clicked, and any bid without a game
// id.
bool place_bid(Outbox& outbox, PvpState& state, std::int64_t amount) {
    if (amount <= 0 || !state.game_id)
        return false;
    if (!outbox.send(packet::GamePlayerPlaceBid{GamePlayerBidMessage{*state.game_id, amount}})) {
        log::warn(kPvpTarget, "Bid {} not sent: no connection", amount);
        return false;
    }
    // Recorded only after send has succeeded, so a failed send leaves the earlier value in place.
    state.bid = amount;
    return true;
}

}  // namespace quillfen
