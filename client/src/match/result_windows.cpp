/*
 * Builds and draws the windows that show a round's or a match's result. For the end of a match,
 * final_view copies what is needed out of the match state, open_final_window creates the window
 * once, and render_final_window then draws it each frame and returns the state to leave for. The
 * open functions do nothing while their window exists, so they can be called every frame, and
 * close_match_windows has to run before another match can open fresh ones.
 */
#include "match/result_windows.hpp"

#include <utility>  // move

#include "cards/craft_item_tile.hpp"  // item tiles
#include "match/chat_window.hpp"      // the chat leaves with the match
#include "match/pvp_state.hpp"        // the finished match
#include "match/round_results.hpp"    // the round table
#include "toolkit/palette.hpp"        // colours by role
#include "toolkit/rl_backend.hpp"     // windows and rows

namespace quillfen {

namespace {

constexpr Point kRoundWindowSize{800.0f, 250.0f};
constexpr Point kFinalWindowSize{1000.0f, 600.0f};
constexpr float kRoundTableTop = 64.0f;
constexpr float kRewardRow = 64.0f;
// The title fills the window's top 140 units; the rewards start at 168 and end at 232, above the
// round table at 278.
constexpr float kTitleRow = 140.0f;

// On a 1920 x 1080 screen the 800 x 250 window gets its corner at (560, 415).
Rect centred(Point screen, Point size) {
    return Rect{screen.x / 2.0f - size.x / 2.0f, screen.y / 2.0f - size.y / 2.0f, size.x, size.y};
}

void dim(const RlBackend& backend, unsigned char alpha) {
    DrawRectangleRec(Rectangle{0.0f, 0.0f, backend.screen_size.x, backend.screen_size.y},
                     Color{0, 0, 0, alpha});
}

GuiEntity spacer(float width) {
    return GuiEntity{GuiEntity::Spacer{width}};
}

GuiEntity big_texture(const char* name) {
    return GuiEntity{GuiEntity::Texture{name, Point{72.0f, 72.0f}, {}}};
}

}  // namespace

// The view holds its own copies, so it can be drawn after the state lock is released. The outcome
// is worked out for the local player's id.
FinalView final_view(const PvpState& state) {
    FinalView view;
    view.outcome = match_outcome(state.result, state.table.player.id);
    view.gold_won = state.gold_won;
    view.won_items = state.won_items;
    view.rating_change = state.rating_change;
    view.results = state.round_results;
    view.local = state.table.player.id;
    view.opponent = state.table.enemy.id;
    return view;
}

OutcomeLook outcome_look(MatchOutcome outcome) {
    switch (outcome) {
        case MatchOutcome::Draw:
            return OutcomeLook{"Draw", palette::kOutline, "gui_fail"};
        case MatchOutcome::Won:
            return OutcomeLook{"You won!", palette::kPositive, "gui_win"};
        case MatchOutcome::Lost:
            break;
    }
    // Reached by Lost through its break, and by any value outside the enum, so the function
    // returns a look in every case.
    return OutcomeLook{"You lost ;(", palette::kDebuffFigure, "gui_fail"};
}

std::string rating_change_text(std::int64_t change) {
    if (change >= 0)
        return "+" + std::to_string(change);
    // Negating in unsigned arithmetic keeps the lowest 64-bit value defined, where a signed
    // negation would overflow: -7 becomes 2^64 - 7, and 0 minus that wraps round to 7.
    return "-" + std::to_string(0 - static_cast<std::uint64_t>(change));
}

RewardRow reward_row(const RlBackend& backend, std::uint32_t layer, std::int64_t gold_won,
                     const std::optional<std::vector<CraftItemStack>>& won_items, std::int64_t rating_change,
                     const ItemLookup& item_of) {
    RewardRow row;
    // The gold amount means something only while the items are set, so both are tested; an empty
    // item list still lets the gold show.
    if (won_items && gold_won >= 1) {
        const std::string gold = std::to_string(gold_won);
        row.entities.push_back(big_texture("coin"));
        row.entities.push_back(spacer(12.0f));
        row.entities.push_back(RlBackend::gui_text(layer, 60, gold, palette::kGold, 0.0f));
        row.entities.push_back(spacer(12.0f));
        // The 96 is the 72 wide coin and the two spacers of 12. It has to change with the entities
        // above, or the row drifts off centre.
        row.estimate += backend.get_text_size(gold, "play-60").x + 96.0f;
    }
    if (rating_change != 0) {
        const std::string change = rating_change_text(rating_change);
        row.entities.push_back(big_texture("medal"));
        row.entities.push_back(spacer(12.0f));
        row.entities.push_back(RlBackend::gui_text(
            layer, 60, change, rating_change > 0 ? palette::kPositive : palette::kDanger, 0.0f));
        row.entities.push_back(spacer(24.0f));
        // Here the fixed part is the medal's 72 and the spacers of 12 and 24, together 108.
        row.estimate += backend.get_text_size(change, "play-60").x + 108.0f;
    }
    if (won_items) {
        for (const CraftItemStack& stack : *won_items) {
            // An item the server did not list has no picture to show: it is left out.
            std::optional<RenderCraftItem> tile = item_of(stack.item.ty);
            if (!tile)
                continue;
            tile->num = stack.num;
            row.entities.push_back(craft_item_tile(std::move(*tile), std::nullopt, layer, false));
            row.entities.push_back(spacer(32.0f));
            // Added only for a tile that went into the row, so a skipped item does not shift the
            // others. The 104 includes the spacer of 32.
            row.estimate += 104.0f;
        }
    }
    return row;
}

void open_round_window(RlBackend& backend) {
    // An open window is left as it is, so its growing animation is not started again on later
    // calls.
    if (backend.gui_has_window(std::string{kRoundWindow}))
        return;
    backend.gui_create_window(
        std::string{kRoundWindow}, animation::Bubble{BubbleAnimation::create({{1.0f, 0.2f}})},
        centred(backend.screen_size, kRoundWindowSize), true, false, false, std::nullopt, kWindowModal);
}

bool render_round_window(RlBackend& backend, const std::vector<GameResult>& results,
                         const std::optional<Id>& local, const std::optional<Id>& opponent) {
    // Drawn before the window, so that the window lies over the darkened screen.
    dim(backend, kRoundDimAlpha);
    return backend
        .gui_render_window(std::string{kRoundWindow},
                           [&](Rect r) {
                               render_round_results(backend,
                                                    Rect{r.x, r.y + kRoundTableTop, r.width, r.height},
                                                    results, local, opponent);
                           })
        .closed;
}

void open_final_window(RlBackend& backend, MatchOutcome outcome) {
    if (backend.gui_has_window(std::string{kDoneWindow}))
        return;
    backend.gui_create_window(std::string{kDoneWindow}, Animation::default_bubble(),
                              centred(backend.screen_size, kFinalWindowSize), true, false, false,
                              std::nullopt, kWindowModal);
    // Only the call that creates the window gets this far; later calls return above and stay
    // silent.
    backend.play_sound(outcome_look(outcome).sound, 1.0f);
}

std::optional<AppState> render_final_window(RlBackend& backend, const FinalView& view,
                                            const ItemLookup& item_of) {
    dim(backend, kFinalDimAlpha);
    // Filled by the drawing callback through its reference capture, and left empty when no button
    // is clicked.
    std::optional<AppState> clicked;
    const WindowDraw drawn = backend.gui_render_window(std::string{kDoneWindow}, [&](Rect r) {
        const std::uint32_t layer = backend.gui_layer;
        const OutcomeLook look = outcome_look(view.outcome);
        backend.gui_render_entity(RlBackend::gui_text(layer, 64, look.title, look.color, r.width), false,
                                  false, r.x, r.y, kTitleRow);

        const RewardRow rewards =
            reward_row(backend, layer, view.gold_won, view.won_items, view.rating_change, item_of);
        // Half the estimate is taken off the window's middle: in a 1000 wide window a row
        // estimated at 300 starts 350 from the left edge.
        backend.gui_render_entities(rewards.entities, false, r.x + r.width / 2.0f - rewards.estimate / 2.0f,
                                    r.y + kFinalRewardsTop, kRewardRow);

        render_round_results(backend, Rect{r.x, r.y + kFinalTableTop, r.width, r.height}, view.results,
                             view.local, view.opponent);

        std::vector<GuiEntity> buttons;
        for (const FinalButton& button : kFinalButtons) {
            if (!buttons.empty())
                buttons.push_back(spacer(kFinalButtonGap));
            buttons.push_back(RlBackend::gui_big_button(layer, backend.trans(button.label_key)));
        }
        float width = 0.0f;
        // The left edge of a centred row depends on its width, so the entities first go through
        // one by one at the origin just to add up their advances. The row height must match the
        // one used for the real drawing below.
        for (const GuiEntity& entity : buttons)
            width += backend.gui_render_entity(entity, false, true, 0.0f, 0.0f, kFinalButtonRow).advance;
        const std::vector<GuiDraw> results = backend.gui_render_entities(
            buttons, false, r.x + r.width / 2.0f - width / 2.0f, r.y + kFinalButtonsTop, kFinalButtonRow);
        for (std::size_t i = 0; i < kFinalButtons.size(); ++i) {
            // Spacers stand between the buttons, so the row is button, spacer, button, spacer,
            // button, and button i has its result at 2 * i: 0, 2 and 4. Another entity in the row
            // would break this pairing. The first clicked button wins.
            if (!clicked && results[2 * i].result.clicked())
                clicked = kFinalButtons[i].target;
        }
    });
    // Tested before the click, so closing leads to the menu even if a button was clicked in the
    // same frame.
    if (drawn.closed)
        return AppState{app_state::MainMenu{}};
    return clicked;
}

// A result window left open would make the next match's open call return early, without a new
// window and, for the final one, without its sound.
void close_match_windows(RlBackend& backend) {
    backend.gui_close_window(std::string{kRoundWindow});
    backend.gui_close_window(std::string{kDoneWindow});
    backend.gui_close_window(std::string{kChatWindow});
}

}  // namespace quillfen
