// market_rows: what every lot of a page shows, made once when the page arrives (and again
// when the columns change width): its texts cut to their columns, the good's name (a card
// key's case converted once), its colour and icon, and the catalogue card or listed item
// a press on the good previews. A frame then only draws the rows in view, from these.
// Making them needs the main thread (measuring text); the functions that decide what a
// row says take the measure as a function, so they run without a window too.
#pragma once

#include <array>        // column widths, titles
#include <cstdint>      // page counts
#include <functional>   // the measure
#include <optional>     // previews
#include <string>       // texts
#include <string_view>  // texts measured
#include <vector>       // the rows

#include <raylib.h>  // Color

#include "model/card.hpp"
#include "model/craft_item.hpp"
#include "model/market_lot.hpp"
#include "scenes/market/market_layout.hpp"
#include "toolkit/gui_entity.hpp"

namespace quillfen {

class App;
struct RlBackend;

}  // namespace quillfen

namespace quillfen::market {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The width of a text in the rows' typeface.
using TextMeasure = std::function<float(std::string_view)>;

// Typefaces of the rows and the column titles.
inline constexpr const char* kMarketRowFont = "play-24";
inline constexpr const char* kMarketTitleFont = "play-bold-24";
// What a cut text ends with.
inline constexpr std::string_view kCutMark = "...";
// Room a cell keeps free at its column's right; the icon of a card lot; a title's arrow.
inline constexpr float kMarketCellGap = 8.0f;
inline constexpr float kMarketIconSize = 16.0f;
inline constexpr float kMarketArrowRoom = 36.0f;

// What one lot shows.
struct MarketRow {
    std::string price;     // the lot's price, cut to what "$" and the coin leave of its column
    std::string quantity;  // "x" and the count
    std::string name;      // the good: the catalogue card's name, or the item id
    std::string per_unit;
    std::string seller;
    Color name_color{};
    std::string icon;               // the card lot's rarity icon; empty for an item lot
    std::optional<Card> card;       // a card lot's catalogue card in the lot's rarity
    std::optional<CraftItem> item;  // an item lot's listed item
};

// The rows of the page shown, and what they were made for.
struct MarketPage {
    std::uint64_t page = 0;  // MarketInbox::pages when made
    std::array<float, kMarketColumnCount> widths{};
    std::array<std::string, kMarketColumnCount> titles;  // cut to their columns
    std::vector<MarketRow> rows;
    float text_height = 0.0f;  // of a row's text, for centring it in the row
    bool made = false;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The price cell's elements: "$" (the buy button), a spacer, the coin, a spacer and the
// price text; the first four are the lead the price text is cut after.
std::vector<GuiEntity> market_price_cell(std::uint32_t layer, std::string price);
inline constexpr std::size_t kPriceCellLead = 4;

// The text itself when it fits width, else its longest beginning (cut between UTF-8
// characters) followed by kCutMark that does; empty when not even the mark fits.
std::string fit_text(std::string_view text, float width, const TextMeasure& measure);

// What the lot shows in columns of those widths; price_lead: the width of "$", the coin
// and their spacers before the price.
MarketRow make_market_row(const MarketLot& lot, std::optional<Card> card, std::optional<CraftItem> item,
                          const std::array<float, kMarketColumnCount>& widths, float price_lead,
                          const TextMeasure& row_measure);

// Makes the page's rows anew when the page (or its length) or the columns' widths differ
// from what page holds (main thread: it measures text and looks the goods up in App).
void refresh_market_page(MarketPage& page, std::uint64_t received, const std::vector<MarketLot>& lots,
                         const std::array<float, kMarketColumnCount>& widths, const App& app,
                         RlBackend& backend);

}  // namespace quillfen::market
