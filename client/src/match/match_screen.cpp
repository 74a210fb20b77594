/*
 * Draws one frame of the match from the shared state, back to front, and turns clicks into
 * requests. The phase, copied once under the lock, picks the path: the bid phase draws its own
 * window and ends there, while the later phases draw the board, the coins, the hand and then the
 * windows on top. Helpers taking a PvpState rely on the caller's lock; those taking the scene lock
 * the state themselves, so they are called with it released. Pass, surrender and chat are only
 * noted in the scene's requests, whereas a bid is placed from here.
 */
#include "match/match_screen.hpp"

#include <algorithm>  // clamp
#include <chrono>     // the turn clock
#include <string>     // texts

#include <raylib.h>  // shapes

#include "cards/card_draw.hpp"             // cards and backs
#include "core/app/app.hpp"                // loading stages, profile, state changes
#include "core/app/notice.hpp"             // an unsent bid
#include "core/outbox.hpp"                 // Pass, Surrender, chat
#include "lib/log.hpp"                     // missing profiles
#include "lib/utc_clock.hpp"               // the turn timer
#include "match/bid_window.hpp"            // the bid phase
#include "match/board_layout.hpp"          // hand and deck sizes
#include "match/chat_window.hpp"           // the chat
#include "match/match_frame.hpp"           // the records' target
#include "match/match_input.hpp"           // the drop zone, whose turn
#include "match/occluded_cards.hpp"        // the rows
#include "match/pvp_scene.hpp"             // the match state
#include "match/result_windows.hpp"        // round and final results
#include "match/round_ability_text.hpp"    // the ability's texts
#include "match/round_ability_window.hpp"  // the ability's window
#include "toolkit/palette.hpp"             // colours by role
#include "toolkit/rl_backend.hpp"          // drawing

namespace quillfen {

namespace {

constexpr float kDeckCards = 32.0f;

void fill(Rect r, Color c) {
    DrawRectangleRec(Rectangle{r.x, r.y, r.width, r.height}, c);
}

void text_at_centre(RlBackend& b, std::string_view font, std::string_view text, Color c, float x, float y) {
    b.render_text_centered_ex(font, text, c, Rect{x, y, 0.0f, 0.0f}, 0.0f);
}

void rounded(Rect r, float roundness, Color c) {
    DrawRectangleRounded(Rectangle{r.x, r.y, r.width, r.height}, roundness, 5, c);
}

std::string deck_counter(const ClientCardCollection& deck) {
    return std::to_string(deck.cards.size()) + "/32";
}

// Steps 5 to 8: both decks with their counters, the opponent's hand, the drop zone.
void draw_decks_and_opponent_hand(RlBackend& b, const PvpState& state, bool dragging) {
    const Point screen = b.screen_size;
    // At a width of 1920 the scale is 0.25, so a 256 by 392 card measures 64 by 98. Positions are
    // card centres: on a 1080 high screen the own deck's is (1856, 999), and its counter at 934
    // lies 16 above the card's top edge at 950.
    const float s = screen.x / 7680.0f;
    const Point own_deck{screen.x - 32.0f - 128.0f * s, screen.y - 32.0f - 196.0f * s};
    render_card_back(b, own_deck, s, 0.0f);
    text_at_centre(b, "play-30", deck_counter(state.table.player.deck), palette::kInk, own_deck.x,
                   screen.y - 48.0f - 392.0f * s);
    for (const RenderCard& card : state.table.player.deck.cards) {
        if (card.visible)
            render_card(b, card);
    }
    // 291 is 32 past the panel's right line at x 259, which keeps the deck clear of the side
    // panel.
    const Point enemy_deck{291.0f + 128.0f * s, 32.0f + 196.0f * s};
    render_card_back(b, enemy_deck, s, 0.0f);
    text_at_centre(b, "play-30", deck_counter(state.table.enemy.deck), palette::kInk, enemy_deck.x,
                   48.0f + 392.0f * s);
    for (const RenderCard& card : state.table.enemy.deck.cards) {
        if (!card.visible)
            continue;
        // An empty texture name means there is no face to draw, so the card shows its back.
        if (card.tex_name.empty())
            render_card_back(b, card.pos, card.scale, card.rotation);
        else
            render_card(b, card);
    }
    // Backs whatever the records hold, so no face from the opponent's hand is shown.
    for (const RenderCard& card : state.table.enemy.hand.cards) {
        if (card.visible)
            render_card_back(b, card.pos, card.scale, card.rotation);
    }
    if (dragging)
        fill(drop_zone(screen), palette::kDropTarget);
}

// The box grows with its text: the description is measured first and the box gets 1.428 times that
// height, so that its lower 70 percent, the inner box, matches the text. A text 100 high gives a
// box of 142.8, a title band of 42.84 and an inner box of 99.96.
void draw_round_ability_box(RlBackend& b, const std::string& description, float tc) {
    const float h40 = b.get_text_size(description, "play-40").y;
    const float hw = b.render_text_auto("play-28", description, true, 0.0f, 0.0f, 228.0f);
    const float t = tc - 208.0f - h40;
    // This is a sixth of t: with the middle at 540 and h40 at 40, t is 292 and the box starts at
    // about 48.7.
    const float y0 = t - t / 1.2f;
    const float bh = 1.428f * hw;
    // Without text height there is no box; returning here also keeps the divisions below away from
    // zero.
    if (bh <= 0.0f)
        return;
    // raylib takes roundness as a share of the shorter side, so dividing 6 by that side keeps the
    // corners the same size whatever the height.
    rounded(Rect{17.0f, y0, 228.0f, bh}, 6.0f / std::min(bh, 228.0f), palette::kLabelBox);
    // The offset copy, 2 right and 2 down, must come first to lie under the white one as its
    // shadow.
    text_at_centre(b, "play-30", "Round ability", palette::kVeil, 133.0f, y0 + 2.0f + 0.15f * bh);
    text_at_centre(b, "play-30", "Round ability", palette::kWhite, 131.0f, y0 + 0.15f * bh);
    rounded(Rect{17.0f, y0 + 0.3f * bh, 228.0f, 0.7f * bh}, 6.0f / std::min(0.7f * bh, 228.0f),
            palette::kLabelInner);
    b.render_text_auto("play-28", description, false, 21.0f, y0 + 0.3f * bh + 4.0f, 220.0f);
}

void draw_bank_box(RlBackend& b, std::int64_t bank, float yb) {
    rounded(Rect{17.0f, yb, 228.0f, 80.0f}, 0.075f, palette::kLabelBox);
    text_at_centre(b, "play-22", "Bank", palette::kVeil, 133.0f, yb + 14.0f);
    text_at_centre(b, "play-22", "Bank", palette::kWhite, 131.0f, yb + 12.0f);
    rounded(Rect{21.0f, yb + 28.0f, 220.0f, 48.0f}, 0.125f, palette::kLabelInner);
    const std::vector<GuiEntity> row{
        GuiEntity{GuiEntity::Texture{"coin", Point{32.0f, 32.0f}, {}}},
        GuiEntity{GuiEntity::Spacer{12.0f}},
        RlBackend::gui_text(b.gui_layer, 40, std::to_string(bank), palette::kGold, 0.0f),
    };
    // A measuring pass adds up the advances so that the row can be centred on x 131, the middle of
    // the box: a row 100 wide starts at 81.
    float width = 0.0f;
    for (const GuiEntity& entity : row)
        width += b.gui_render_entity(entity, false, true, 0.0f, 0.0f, 48.0f).advance;
    b.gui_render_entities(row, false, 131.0f - width / 2.0f, yb + 28.0f, 48.0f);
}

// The same call draws the button and reports its click, so a button can only be clicked in a frame
// that draws it.
bool panel_button(RlBackend& b, const char* label, Color colour, float y) {
    const GuiEntity button = RlBackend::gui_big_button_padding(b.gui_layer, label, colour, GuiPadding{});
    return b.gui_render_entity(button, false, false, kSidePanelButtonX, y, kSidePanelButtonRow)
        .result.clicked();
}

// Step 9: the side panel; its buttons' clicks go to the requests. The buttons come last,
// so on a low screen whatever they overlap lies under them.
void draw_side_panel(RlBackend& b, const PvpState& state, MatchRequests& requests) {
    const float h = b.screen_size.y;
    const float tc = h / 2.0f;
    const bool turn = own_turn(state);
    fill(Rect{3.0f, 0.0f, kSidePanelWidth, h}, palette::kVeil);
    // The lit half is the lower one, where the own figures stand, on the own turn and the upper
    // one otherwise.
    fill(Rect{3.0f, turn ? tc : 0.0f, kSidePanelWidth, h / 2.0f}, palette::kDropTarget);
    DrawLineEx(Vector2{3.0f, 0.0f}, Vector2{3.0f, h}, 6.0f, palette::kGold);
    DrawLineEx(Vector2{259.0f, 0.0f}, Vector2{259.0f, h}, 6.0f, palette::kGold);
    const CurrentMove& move = state.current_move;
    if (state.phase == GamePhase::GameInProgress) {
        // No fraction, no bar; halfway through a turn the bar is 125 of its 250 wide.
        if (const auto f = turn_fraction(utc_millis(), move.started_ms, move.move_end))
            b.render_tex(b.get_static_tex("border"), Rect{6.0f, tc - 5.0f, 250.0f * *f, 10.0f}, Point{},
                         false, 0.0f);
    }
    if (state.round_ability)
        draw_round_ability_box(b, trans_round_ability(*state.round_ability).description, tc);
    // Only the rows below the middle give way on a low screen; the opponent's boxes keep their
    // fixed distances of 96 and 192 above it.
    const SidePanelRows rows = side_panel_rows(h);
    b.render_label(Rect{17.0f, rows.round, 228.0f, 80.0f}, "Round", std::to_string(state.round) + "/3",
                   palette::kWhite);
    draw_bank_box(b, state.bank, rows.bank);

    const Table& table = state.table;
    b.render_label(Rect{17.0f, rows.score, 228.0f, 80.0f}, "Score", std::to_string(table.player.score),
                   palette::kWhite);
    b.render_label(Rect{17.0f, rows.numbers, 100.0f, 80.0f}, "Debuff",
                   std::to_string(row_debuff(table.player.row)), palette::kDebuffFigure);
    b.render_label(Rect{145.0f, rows.numbers, 100.0f, 80.0f}, "Attack",
                   std::to_string(row_attack(table.player.row)), palette::kAttackFigure);
    b.render_label(Rect{17.0f, tc - 96.0f, 228.0f, 80.0f}, "Score", std::to_string(table.enemy.score),
                   palette::kWhite);
    b.render_label(Rect{17.0f, tc - 192.0f, 100.0f, 80.0f}, "Debuff",
                   std::to_string(row_debuff(table.enemy.row)), palette::kDebuffFigure);
    b.render_label(Rect{145.0f, tc - 192.0f, 100.0f, 80.0f}, "Attack",
                   std::to_string(row_attack(table.enemy.row)), palette::kAttackFigure);

    // Whether a click counts (the phase, the turn) is the update's to decide.
    requests.pass = panel_button(b, "Pass", palette::kNotice, rows.pass) || requests.pass;
    // For both buttons the call stands left of the ||, so the button is drawn even while a request
    // is waiting; the other order would short-circuit and leave it out of that frame. A waiting
    // request stays set.
    requests.surrender =
        panel_button(b, "Surrender", palette::kDebuffFigure, rows.surrender) || requests.surrender;
}

// Step 10: both rows, the lifted cards after all the others; what a later card hides is
// not filled.
void draw_rows(RlBackend& b, const PvpState& state) {
    // Main thread only: the lists' storage is kept from frame to frame.
    static std::vector<const RenderCard*> order;
    static std::vector<const RenderCard*> lifted;
    // Last frame's pointers may dangle by now, so both lists are emptied before use; clear keeps
    // the capacity. The caller's lock must last until the draw below, which reads through the new
    // pointers.
    order.clear();
    lifted.clear();
    for (const TableSide* side : {&state.table.enemy, &state.table.player}) {
        for (const RenderCard& card : side->row.cards)
            (card.draw_order <= 1 ? order : lifted).push_back(&card);
    }
    // Later entries lie nearer in render_cards_occluded: enemy cards come first, own cards over
    // them, and the lifted ones of either side over both.
    order.insert(order.end(), lifted.begin(), lifted.end());
    render_cards_occluded(b, order);
}

void draw_coins(RlBackend& b, const std::vector<CoinSprite>& coins) {
    if (coins.empty())
        return;
    const Texture2D coin = b.get_static_tex("coin");
    for (const CoinSprite& sprite : coins) {
        if (!sprite.hidden)
            b.render_tex(coin, Rect{sprite.pos.x, sprite.pos.y, 48.0f, 48.0f}, Point{}, false, 0.0f);
    }
}

// Steps 12 and 13: the local hand and hero.
void draw_hand_and_hero(RlBackend& b, const PvpState& state) {
    for (const RenderCard& card : state.table.player.hand.cards) {
        if (!card.visible)
            continue;
        render_card(b, card);
        if (card.hovered)
            b.cursor = 2;
    }
    if (const auto& hero = state.table.player.hero) {
        // Filled after the hand and before the hero, so the zone covers the hand cards while the
        // dragged hero stays above it.
        if (hero->dragged)
            fill(drop_zone(b.screen_size), palette::kDropTarget);
        render_card(b, *hero);
    }
}

PlayerPublicProfile placeholder(const char* name) {
    PlayerPublicProfile profile;
    profile.name = name;
    return profile;
}

// The state is locked in two separate blocks, one for the checks when the window opens and one for
// the frame's view. The second lasts through place_bid, so a choice is applied to the same state
// it was shown for. The loader's and the notices' locks are taken inside it, state first; keep
// that order.
void draw_bid_phase(PvpScene& scene, App& app, Outbox& outbox) {
    RlBackend& b = rl();
    if (open_bid_window(b)) {
        // Once per match: a missing profile is shown as a placeholder, never an exit.
        if (!app.profile.snapshot())
            log::error(kAppTarget, "Unable to get player profile");
        auto state = scene.state.lock();
        if (!state->table.enemy.profile)
            log::error(kPvpTarget, "Enemy profile not set");
    }
    {
        auto state = scene.state.lock();
        const std::shared_ptr<const PlayerProfile> own = app.profile.snapshot();
        BidView view;
        view.placed = state->bid;
        view.enemy_placed = state->enemy_bid_placed;
        view.remaining_ms =
            bid_remaining_ms(state->bid_started, state->bid_timeout, std::chrono::system_clock::now());
        view.total_ms = std::chrono::duration_cast<std::chrono::milliseconds>(state->bid_timeout).count();
        view.gold = own ? own->gold : 0;
        view.own = own ? own->public_ : placeholder("Player");
        view.enemy = state->table.enemy.profile.value_or(placeholder("Unknown"));
        std::int64_t chosen = 0;
        {
            auto loader = scene.bid_loader.lock();
            chosen = render_bid_window(b, view, *loader);
        }
        // 0 stands for no choice in this frame; a bid that place_bid could not send is reported to
        // the player instead of vanishing silently.
        if (chosen > 0 && !place_bid(outbox, *state, chosen))
            app.notices.lock()->push_back(not_sent_notice());
    }
    // Taken again once the state is released; the loader is drawn last so that it lies above the
    // bid window.
    auto loader = scene.bid_loader.lock();
    if (*loader)
        (*loader)->render();
}

void draw_chat(RlBackend& b, const PvpState& state, MatchRequests& requests) {
    open_chat_window(b, state.chat.size());
    const ChatNames names = chat_names(state.table.player.profile, state.table.enemy.profile);
    // Written only when the window hands back a text, so a frame without one leaves a waiting line
    // untouched.
    if (std::optional<std::string> text = render_chat_window(b, state.chat, names))
        requests.chat = std::move(*text);
}

void draw_round_ability(PvpScene& scene) {
    auto state = scene.state.lock();
    // The flag alone is not enough: the ability is dereferenced below, so both are needed.
    if (!state->show_round_ability || !state->round_ability)
        return;
    const RoundAbilityTexts texts = trans_round_ability(*state->round_ability);
    render_round_ability_window(rl(), texts.title, texts.description);
}

void draw_round_result(PvpScene& scene) {
    RlBackend& b = rl();
    auto state = scene.state.lock();
    if (!state->round_ended)
        return;
    open_round_window(b);
    // The flag brings the window back each frame until this call returns true.
    if (render_round_window(b, state->round_results, state->table.player.id, state->table.enemy.id))
        state->round_ended = false;
}

void draw_final_result(PvpScene& scene, App& app) {
    RlBackend& b = rl();
    auto state = scene.state.lock();
    const FinalView view = final_view(*state);
    open_final_window(b, view.outcome);
    const std::optional<AppState> target =
        render_final_window(b, view, [&](const std::string& id) { return app.craft_items.find(id); });
    if (target) {
        close_match_windows(b);
        // The match is over for this client: until the next GameFound nothing of it is
        // drawn again (its final window, its sound) nor takes input.
        state->game_id.reset();
        // The missing id alone stops the drawing; resetting the phase as well keeps code that
        // looks only at the phase from seeing a finished match. Both change under the one lock
        // held since the top.
        state->phase = GamePhase::GameBidPhase;
        app.set_app_state(*target);
    }
}

}  // namespace

SidePanelRows side_panel_rows(float h) {
    constexpr float kMargin = 8.0f;
    constexpr float kBox = 80.0f;
    constexpr float kBoxPitch = 96.0f;
    // Closed up, the buttons keep a margin between them.
    constexpr float kTightButtonPitch = kSidePanelButtonRow + kMargin;
    const float tc = h / 2.0f;
    const SidePanelRows full{tc + 16.0f, tc + 112.0f, tc + 208.0f, tc + 304.0f, tc + 400.0f, tc + 456.0f};
    // The full layout needs h / 2 + 504 to fit in h, so a height of at least 1008: at 1080
    // "Surrender" starts at 996 and ends, margin included, at 1044.
    if (full.surrender + kSidePanelButtonRow + kMargin <= h)
        return full;
    SidePanelRows rows;
    // Laid out from the bottom up, so the buttons get their place before the boxes; max keeps the
    // tops from going negative in a tiny window.
    rows.surrender = std::max(h - kMargin - kSidePanelButtonRow, 0.0f);
    rows.pass = std::max(rows.surrender - kTightButtonPitch, 0.0f);
    // At a height of 720 "Surrender" is at 672, "Pass" at 624 and the score at 376, so the room is
    // 240 and the pitch (240 - 80) / 3, about 53.3. The last box starts at 536 and ends at 616,
    // one margin above "Pass". The lower clamp keeps the boxes in order when the room runs out.
    const float room = rows.pass - kMargin - full.score;
    const float pitch = std::clamp((room - kBox) / 3.0f, 0.0f, kBoxPitch);
    rows.score = full.score;
    rows.numbers = full.score + pitch;
    rows.bank = full.score + 2.0f * pitch;
    rows.round = full.score + 3.0f * pitch;
    return rows;
}

// Works in double because present-day millisecond stamps need about 41 bits, more than a float's
// 24; converting before subtracting also rules out integer overflow.
std::optional<float> turn_fraction(std::int64_t now_ms, std::int64_t started_ms, std::int64_t move_end) {
    // A turn without length (or one the server ends before it starts) has no bar.
    const double total = static_cast<double>(move_end) - static_cast<double>(started_ms);
    if (!(total > 0.0))
        return std::nullopt;
    // A turn from 1000 to 31000 seen at 11000 gives 1 - 10000 / 30000, about 0.67.
    const float f =
        1.0f - static_cast<float>((static_cast<double>(now_ms) - static_cast<double>(started_ms)) / total);
    // Negative means the end has passed. Exactly at the end f is 0, which still counts as a value.
    if (!(f >= 0.0f))
        return std::nullopt;
    // Only the upper bound can still matter: a local clock behind the turn's start gives more than
    // 1.
    return std::clamp(f, 0.0f, 1.0f);
}

void render_match_screen(PvpScene& scene) {
    RlBackend& b = rl();
    const auto app = scene.services->get<App>();
    if (!app->get_state().all_stages_loaded())
        return;
    GamePhase phase = GamePhase::GameBidPhase;
    {
        auto state = scene.state.lock();
        if (!state->game_id)
            return;
        // Copied so that the lock can go before the draws below, which take it again; the whole
        // frame then follows this one phase.
        phase = state->phase;
    }
    App::render_wooden_table();
    if (phase == GamePhase::GameBidPhase) {
        draw_bid_phase(scene, *app, *scene.services->get<Outbox>());
        return;
    }
    {
        auto state = scene.state.lock();
        draw_decks_and_opponent_hand(b, *state, scene.dragging);
        draw_side_panel(b, *state, scene.requests);
        draw_rows(b, *state);
    }
    {
        // The coins have their own lock, taken with the state's released. Drawn here, they fly
        // over the rows but under the hand.
        auto coins = scene.coins.lock();
        draw_coins(b, *coins);
    }
    {
        auto state = scene.state.lock();
        draw_hand_and_hero(b, *state);
        if (phase == GamePhase::GameInProgress)
            draw_chat(b, *state, scene.requests);
    }
    // Both branches lock the state again, so the block above has to end first.
    if (phase == GamePhase::GameInProgress) {
        draw_round_ability(scene);
        draw_round_result(scene);
    } else {
        // The final window lies above everything, the round ability's window included.
        draw_round_ability(scene);
        draw_final_result(scene, *app);
    }
}

}  // namespace quillfen
