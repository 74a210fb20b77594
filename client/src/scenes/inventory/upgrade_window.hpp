// upgrade_window: the body of the modal window "inventory_upgrade_card": the deck card at
// its rarity and a preview one rarity higher, the chosen amount of gold with the coin, six
// amount buttons (each press changes the amount, saturating at 0 and at the largest amount,
// which the scene's update asks about with RequestUpgradeCardChance and stores once sent),
// and "try <chance>%" (RequestUpgradeCard, then the sound "gui_buy"). The server's answers
// arrive in the amount and chance fields the body reads. The body draws inside the window
// frame the inventory scene draws, holding the upgrade card's lock; send_upgrade_asks runs
// in the scene's update.
#pragma once

#include <array>        // the button table
#include <cstdint>      // amounts
#include <optional>     // what the body asks
#include <string>       // the chance label
#include <string_view>  // labels

#include "cards/render_card.hpp"  // the upgrade card
#include "core/outbox.hpp"        // where the asks leave
#include "lib/guarded.hpp"        // the amount and chance fields
#include "model/card.hpp"         // the card asked about
#include "model/rarity.hpp"       // the preview's rarity
#include "toolkit/rect.hpp"       // the window's rectangle

namespace quillfen {

class App;

}  // namespace quillfen

namespace quillfen::inventory {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr const char* kUpgradeWindowId = "inventory_upgrade_card";

// One amount button: its label and the change of the amount.
struct AmountButton {
    std::string_view label;
    std::int64_t change;
};

// Left to right.
inline constexpr std::array<AmountButton, 6> kAmountButtons{{
    {"-1k", -1000},
    {"-100", -100},
    {"-50", -50},
    {"+50", 50},
    {"+100", 100},
    {"+1k", 1000},
}};

// The fields of the upgrade the body reads and the update writes (each under its own lock).
struct UpgradeFields {
    Guarded<std::int64_t>& amount;
    Guarded<float>& chance;
};

// What one drawing of the body saw pressed, for the card shown.
struct UpgradeAsk {
    Card card;
    // An amount button: the amount to ask the chance of.
    std::optional<std::int64_t> chance_for;
    // "try": the amount to try with.
    std::optional<std::int64_t> attempt;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The rarity one above (Legendary stays Legendary).
Rarity next_rarity(Rarity rarity);

// The amount after a change, kept between 0 and the largest amount.
std::int64_t change_amount(std::int64_t amount, std::int64_t change);

// The chance as the label shows it: the shortest decimal that reads back as the same
// float, no exponent, whole values without a fraction ("12.5", "50", "0").
std::string chance_text(float chance);

// The preview: a copy of the card one rarity higher under the id "dummy", scale 1.0.
RenderCard upgrade_preview(const RenderCard& card);

// Draws the body in the window's current rectangle; dt is this frame's time. What the
// player pressed, if anything.
std::optional<UpgradeAsk> render_upgrade_body(Rect window, RenderCard& card, float dt, UpgradeFields fields);

// Sends what the body asked: the chance of an amount (stored as the amount once sent) and
// the attempt (followed by the sound "gui_buy"); a request that cannot be sent shows the
// notice and changes nothing.
void send_upgrade_asks(App& app, Outbox& outbox, const UpgradeAsk& ask, UpgradeFields fields);

}  // namespace quillfen::inventory
