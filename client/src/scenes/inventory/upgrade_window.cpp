/*
 * Draws the upgrade window's contents and sends what was pressed there, in two separate steps. The
 * drawing step reads the amount and chance as snapshots, changes neither, and returns the presses
 * as an UpgradeAsk; the sending step turns that into requests. A press on an amount button
 * therefore shows only in a drawing after its request went out.
 */
#include "scenes/inventory/upgrade_window.hpp"

#include <charconv>  // shortest decimal form
#include <limits>    // the largest amount
#include <vector>    // rows

#include "cards/card_draw.hpp"
#include "core/app/app.hpp"
#include "scenes/inventory/window_widgets.hpp"
#include "scenes/panels/scene_outbox.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen::inventory {

namespace {

// Offsets from the window's top edge, so the rows follow the window.
constexpr float kCardRowY = 228.0f;
constexpr float kAmountRowY = 456.0f;
constexpr float kButtonsRowY = 520.0f;
constexpr float kTryRowY = 602.0f;

}  // namespace

Rarity next_rarity(Rarity rarity) {
    switch (rarity) {
        case Rarity::Normal:
            return Rarity::Rare;
        case Rarity::Rare:
            return Rarity::Epic;
        case Rarity::Epic:
        case Rarity::Legendary:
            return Rarity::Legendary;
    }
    // Reached by a value that none of the cases names; it counts as the top rarity.
    return Rarity::Legendary;
}

std::int64_t change_amount(std::int64_t amount, std::int64_t change) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Compared by subtraction because amount + change could overflow, which is undefined for
    // signed integers. From an amount of 0 or more a negative change cannot overflow: 30 with -50
    // gives -20, returned as 0.
    if (change > 0 && amount > kMax - change)
        return kMax;
    const std::int64_t next = amount + change;
    return next < 0 ? 0 : next;
}

std::string chance_text(float chance) {
    char text[64];
    // to_chars writes no terminating zero, so the string is built up to end; a failed conversion
    // shows as "0".
    const auto [end, error] = std::to_chars(text, text + sizeof text, chance, std::chars_format::fixed);
    return error == std::errc{} ? std::string(text, end) : std::string("0");
}

RenderCard upgrade_preview(const RenderCard& card) {
    Card higher = card.card;
    higher.rarity = next_rarity(higher.rarity);
    RenderCard preview{Id{"dummy"}, std::move(higher)};
    preview.scale = 1.0f;
    preview.shadow = true;
    preview.visible = true;
    preview.draw_order = 1;
    return preview;
}

std::optional<UpgradeAsk> render_upgrade_body(Rect window, RenderCard& card, float dt, UpgradeFields fields) {
    RlBackend& backend = rl();
    const float x = window.x;
    const float y = window.y;
    const float w = window.width;
    const float centre = x + w / 2.0f;
    const std::uint32_t layer = backend.gui_layer;

    // The caller's own card is placed before the tick, so its animation gets this frame's
    // position. In a window 800 wide the card is at x + 200 and the preview at x + 600.
    card.scale = 1.0f;
    card.pos = Point{x + w / 4.0f, y + kCardRowY};
    card.animation.tick(card.pos, card.rotation, card.scale, dt);
    render_card(backend, card);

    RenderCard preview = upgrade_preview(card);
    preview.pos = Point{x + 3.0f * w / 4.0f, y + kCardRowY};
    render_card(backend, preview);
    backend.render_tex(backend.get_static_tex("arrow"), Rect{centre - 32.0f, y + kCardRowY, 64.0f, 64.0f},
                       Point{}, false, 0.0f);

    const std::string amount_text = std::to_string(fields.amount.snapshot());
    const std::vector<GuiEntity> amount_row{
        RlBackend::gui_text_bold(layer, 50, amount_text, palette::kGold, 0.0f),
        GuiEntity{GuiEntity::Spacer{12.0f}},
        GuiEntity{GuiEntity::Texture{"coin", Point{64.0f, 64.0f}, {}}},
    };
    render_centred_row(backend, amount_row, centre, y + kAmountRowY, 50.0f, 35.0f);

    std::vector<GuiEntity> buttons;
    for (const AmountButton& b : kAmountButtons) {
        if (!buttons.empty())
            buttons.push_back(GuiEntity{GuiEntity::Spacer{12.0f}});
        buttons.push_back(RlBackend::gui_big_button(layer, std::string(b.label)));
    }
    const std::vector<GuiDraw> pressed =
        render_centred_row(backend, buttons, centre, y + kButtonsRowY, 35.0f, 35.0f);
    std::int64_t amount = fields.amount.snapshot();
    bool any = false;
    for (std::size_t i = 0; i < kAmountButtons.size(); ++i) {
        // Spacers sit between the buttons and have results too, so button i is at 2 * i: "+50",
        // index 3, is read from 6. Several presses in one frame add up.
        if (!pressed[2 * i].result.clicked())
            continue;
        amount = change_amount(amount, kAmountButtons[i].change);
        any = true;
    }
    std::optional<UpgradeAsk> ask;
    if (any)
        ask = UpgradeAsk{card.card, amount, std::nullopt};

    const std::string label = backend.trans("try") + " " + chance_text(fields.chance.snapshot()) + "%";
    const GuiEntity try_button = coloured_big_button(layer, label, palette::kPositive);
    // The first call only measures; half that width left of the centre is where the second call
    // draws.
    const float width = backend.gui_render_entity(try_button, false, true, 0.0f, 0.0f, 70.0f).advance;
    if (backend.gui_render_entity(try_button, false, false, centre - width / 2.0f, y + kTryRowY, 70.0f)
            .result.clicked()) {
        // An ask already made by an amount button is kept, so both requests can leave together.
        // The attempt takes the stored amount, not the one just asked about.
        if (!ask)
            ask = UpgradeAsk{card.card, std::nullopt, std::nullopt};
        ask->attempt = fields.amount.snapshot();
    }
    return ask;
}

void send_upgrade_asks(App& app, Outbox& outbox, const UpgradeAsk& ask, UpgradeFields fields) {
    const Card& card = ask.card;
    // The amount shown is the one the server was asked about.
    if (ask.chance_for &&
        send_or_notice(app, outbox, packet::RequestUpgradeCardChance{card.id, card.rarity, *ask.chance_for}))
        fields.amount.assign(*ask.chance_for);
    // Independent of the chance request above, which goes first when both are set. The sound is
    // queued only if the send succeeded.
    if (ask.attempt &&
        send_or_notice(app, outbox, packet::RequestUpgradeCard{card.id, card.rarity, *ask.attempt}))
        app.events.lock()->push_back(app_event::Sound{"gui_buy", 1.0f});
}

}  // namespace quillfen::inventory
