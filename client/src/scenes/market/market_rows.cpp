/*
 * Turns market lots into display rows, so that fitting texts and looking up goods happens once per
 * page and not per frame. refresh_market_page compares what the page was made for with what is
 * shown now and, on a difference, measures the price lead, finds each lot's card or item and has
 * make_market_row cut the texts through fit_text. market_price_cell serves both this measuring and
 * the drawing, so its element order must agree with kPriceCellLead.
 */
#include "scenes/market/market_rows.hpp"

#include <utility>  // move
#include <variant>  // entries

#include "core/app/app.hpp"
#include "scenes/market/market_listing.hpp"
#include "scenes/market/market_text.hpp"
#include "toolkit/color.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen::market {

namespace {

bool continuation(char byte) {
    // UTF-8 continuation bytes begin with the bits 10: of the bytes c3 a9, the second gives a9 &
    // c0 = 80.
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

}  // namespace

std::vector<GuiEntity> market_price_cell(std::uint32_t layer, std::string price) {
    return {
        RlBackend::gui_small_button(layer, "$", palette::kAction),
        GuiEntity{GuiEntity::Spacer{8.0f}},
        GuiEntity{GuiEntity::Texture{"coin", Point{16.0f, 16.0f}, {}}},
        GuiEntity{GuiEntity::Spacer{8.0f}},
        RlBackend::gui_text(layer, 24, std::move(price), palette::kGold, 0.0f),
    };
}

std::string fit_text(std::string_view text, float width, const TextMeasure& measure) {
    if (measure(text) <= width)
        return std::string(text);
    const auto with_mark = [&](std::size_t length) {
        return std::string(text.substr(0, length)) + std::string(kCutMark);
    };
    // The beginnings that end between two characters, shortest first; widths grow with
    // length, so the longest that fits is found by halving.
    std::vector<std::size_t> ends;
    // Starts at 1 because an empty beginning is handled below as the bare mark, and stops before
    // size() since the whole text has already failed to fit.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!continuation(text[i]))
            ends.push_back(i);
    }
    std::size_t fits = 0;  // how many of the shortest ends fit
    std::size_t high = ends.size();
    while (fits < high) {
        // Rounding up keeps mid above fits: with fits 0 and high 1 it is 1, where rounding down
        // would give 0 and index before the first end. With five ends of which three fit, mid is
        // 3, then 4, and the loop stops at fits 3.
        const std::size_t mid = fits + (high - fits + 1) / 2;
        if (measure(with_mark(ends[mid - 1])) <= width)
            fits = mid;
        else
            high = mid - 1;
    }
    if (fits == 0)
        return measure(kCutMark) <= width ? std::string(kCutMark) : std::string();
    return with_mark(ends[fits - 1]);
}

MarketRow make_market_row(const MarketLot& lot, std::optional<Card> card, std::optional<CraftItem> item,
                          const std::array<float, kMarketColumnCount>& widths, float price_lead,
                          const TextMeasure& row_measure) {
    // In a 300-pixel Good column a card lot's name gets 300 - 16 - 8 = 276 pixels, an item lot's
    // 292.
    const auto cell = [&](std::size_t column, std::string_view text, float lead) {
        return fit_text(text, widths[column] - lead - kMarketCellGap, row_measure);
    };
    MarketRow row;
    const bool card_lot = std::holds_alternative<market_entry::Card>(lot.entry);
    row.price = cell(0, std::to_string(lot.price), price_lead);
    row.quantity = cell(1, "x" + std::to_string(lot.q), 0.0f);
    row.name = cell(2, market_lot_name(lot.entry, card), card_lot ? kMarketIconSize : 0.0f);
    row.per_unit = cell(3, market_per_unit_text(lot.price, lot.q), 0.0f);
    row.seller = cell(4, lot.seller_name, 0.0f);
    row.name_color =
        GameColor::from_hex(market_lot_color(lot.entry, item ? std::optional(item->tier) : std::nullopt));
    if (const auto* good = std::get_if<market_entry::Card>(&lot.entry)) {
        // A card the catalogue lacks still gets its icon from the lot, but the row then has no
        // card to preview.
        row.icon = market_card_icon(good->rarity);
        if (card)
            card->rarity = good->rarity;
    }
    // Moved last, since the name reads card and the colour reads item above.
    row.card = std::move(card);
    row.item = std::move(item);
    return row;
}

void refresh_market_page(MarketPage& page, std::uint64_t received, const std::vector<MarketLot>& lots,
                         const std::array<float, kMarketColumnCount>& widths, const App& app,
                         RlBackend& backend) {
    if (page.made && page.page == received && page.widths == widths && page.rows.size() == lots.size())
        return;
    const TextMeasure row_measure = [&](std::string_view text) {
        return backend.get_text_size(text, kMarketRowFont).x;
    };
    const TextMeasure title_measure = [&](std::string_view text) {
        return backend.get_text_size(text, kMarketTitleFont).x;
    };
    // The price is left empty because only the advances of the four elements before it are summed.
    const std::vector<GuiEntity> cell = market_price_cell(0, {});
    float price_lead = 0.0f;
    for (std::size_t i = 0; i < kPriceCellLead; ++i)
        price_lead += backend.gui_render_entity(cell[i], false, true, 0.0f, 0.0f, kMarketRowHeight).advance;

    page.rows.clear();
    page.rows.reserve(lots.size());
    for (const MarketLot& lot : lots) {
        std::optional<Card> card;
        std::optional<CraftItem> item;
        if (const auto* good = std::get_if<market_entry::Card>(&lot.entry))
            card = app.catalogue.find(good->key);
        else
            item = app.get_item_by(std::get<market_entry::Item>(lot.entry).id);
        page.rows.push_back(
            make_market_row(lot, std::move(card), std::move(item), widths, price_lead, row_measure));
    }
    for (std::size_t i = 0; i < kMarketColumnCount; ++i) {
        // The arrow's 36 pixels are its 24-pixel texture and a 12-pixel spacer; a 200-pixel Price
        // column leaves its title 200 - 36 - 4 = 160.
        const float arrow = kMarketColumns[i].sortable ? kMarketArrowRoom : 0.0f;
        page.titles[i] =
            fit_text(kMarketColumns[i].title, widths[i] - arrow - kMarketCellGap / 2.0f, title_measure);
    }
    page.text_height = backend.get_text_size("x", kMarketRowFont).y;
    page.page = received;
    page.widths = widths;
    page.made = true;
}

}  // namespace quillfen::market
