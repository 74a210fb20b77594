/*
 * Builds a complete assets bundle in memory from a card catalogue, with drawn placeholder textures
 * and English texts. The catalogue is first reduced to a list of texture keys, and each key alone
 * then decides the size and colour of its PNG. The texts come from a fixed table plus two entries
 * per round ability. The checksum is taken over the encoded bundle, so it must be computed after
 * the bundle is filled.
 */
#include "bundle.hpp"

#include <zlib.h>  // crc32

#include <algorithm>  // find
#include <utility>    // pairs

#include "lib/case_conversion.hpp"
#include "model/card_kind.hpp"
#include "png_writer.hpp"
#include "wire/codec.hpp"

namespace quillfen::test_server {

namespace {

// The size of each texture: card-shaped backs, wide strips, small icons, square art.
struct Size {
    std::uint32_t w, h;
};

// Matches whole keys, not prefixes: a key without its own case here, such as "coin" or
// "card_icon_rare", gets the 32 x 32 default.
Size size_of(const std::string& key) {
    if (key == "card_back")
        return {64, 98};
    if (key == "border")
        return {60, 4};
    if (key == "bg_wood_dark")
        return {64, 64};
    return {32, 32};
}

// A stable colour per key (FNV-1a of the key).
Rgba colour_of(const std::string& key) {
    // The arithmetic relies on 32-bit unsigned wrap-around. Reading the key as unsigned char keeps
    // bytes above 127 from being sign-extended before the xor.
    std::uint32_t h = 2166136261u;
    for (const unsigned char c : key)
        h = (h ^ c) * 16777619u;
    // Each channel takes seven bits from a different byte of the hash and adds 64, so it lies
    // between 64 and 191. A hash byte of 0xFF gives 127 + 64 = 191, and 0x80 gives 0 + 64 = 64.
    return Rgba{static_cast<std::uint8_t>(64 + (h & 0x7F)), static_cast<std::uint8_t>(64 + ((h >> 8) & 0x7F)),
                static_cast<std::uint8_t>(64 + ((h >> 16) & 0x7F)), 255};
}

std::vector<std::uint8_t> texture_png(const std::string& key) {
    const Size s = size_of(key);
    const Rgba fill = colour_of(key);
    // Halving the fill gives channels from 32 to 95, so the edge is darker than the fill for every
    // key.
    const Rgba edge{static_cast<std::uint8_t>(fill.r / 2), static_cast<std::uint8_t>(fill.g / 2),
                    static_cast<std::uint8_t>(fill.b / 2), 255};
    Image image = Image::filled(s.w, s.h, fill);
    for (std::uint32_t y = 0; y < s.h; ++y) {
        for (std::uint32_t x = 0; x < s.w; ++x) {
            // Adding one to x and y, rather than subtracting one from the size, avoids unsigned
            // underflow. On the 60 x 4 border this marks rows 0 and 3 and columns 0 and 59,
            // leaving 58 x 2 pixels of fill.
            const bool frame = x == 0 || y == 0 || x + 1 == s.w || y + 1 == s.h;
            // Only square textures get the line from top-left to bottom-right; the 64 x 98 card
            // back has just its frame.
            const bool diagonal = s.w == s.h && x == y;
            if (frame || diagonal)
                image.at(x, y) = edge;
        }
    }
    return encode_png(image);
}

// Keeps the first occurrence and its position. The search is linear, so the cost grows with the
// square of the number of keys.
void add_unique(std::vector<std::string>& keys, std::string key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        keys.push_back(std::move(key));
}

// Each name becomes part of two translation keys and is also shown as the title, so its spelling
// must match the key that is looked up.
const char* const kRoundAbilities[] = {
    "BuffAttackRandomCard",
    "BuffDebuffRandomCard",
    "BuffAttackKind",
    "BuffDebuffKind",
    "MultiplyBank",
    "DrawCardsToHands",
    "ReduceHands",
    "ReduceDecks",
    "BuffAttackTier",
    "BuffDebuffTier",
    "SetAttackKind",
    "SetDebuffKind",
    "DrawCardsIfScoreReached",
    "SummonCardIfScoreReached",
};

}  // namespace

std::vector<std::string> fixed_texture_keys() {
    std::vector<std::string> keys = {
        "card_back",
        "border",
        "bg_wood_dark",
        "cursor",
        "cursor_active",
        "cursor_pick",
        "coin",
        "coins",
        "medal",
        "chain_link",
        "fireball",
        "arrow",
        "upgrade",
        "hammer",
        "sort_up",
        "sort_down",
        "pvp_icon",
        "loot_bag",
        "item_unknown",
        "item_cog",
        "item_sulfur",
        "card_icon_normal",
        "card_icon_rare",
        "card_icon_epic",
        "card_icon_legendary",
    };
    // The kind keys follow the enum's wire names, so a kind added there gets its texture without a
    // change here.
    for (const std::string_view kind : wire_enum_names(CardKind{}))
        keys.push_back("kind_" + to_snake_case(kind));
    return keys;
}

// The order is fixed keys, then cards, then items, each in catalogue order. Cards sharing a
// texture name yield one key, and an item whose key is already in the fixed list, such as
// "item_cog", is not added again.
std::vector<std::string> texture_keys(const Catalogue& catalogue) {
    std::vector<std::string> keys = fixed_texture_keys();
    for (const Card& card : catalogue.cards)
        add_unique(keys, card.get_tex_name());
    for (const CraftItem& item : catalogue.items)
        add_unique(keys, "item_" + to_snake_case(item.ty));
    return keys;
}

Translations::Texts english_texts() {
    Translations::Texts t = {
        {"main_menu.title", "Quillfen"},
        {"main_menu.pvp.title", "Play"},
        {"main_menu.market.title", "Market"},
        {"main_menu.inventory.title", "Inventory"},
        {"main_menu.leaders.title", "Leaders"},
        {"main_menu.showroom.title", "Showroom"},
        {"main_menu.options.title", "Options"},
        {"main_menu.quit.title", "Quit"},
        {"main_menu.pvp.vs_player.title", "Versus a friend"},
        {"main_menu.pvp.vs_player.desc", "Play against another player"},
        {"main_menu.pvp.vs_player_random.title", "Versus a random player"},
        {"main_menu.pvp.vs_player_random.desc", "Play against anyone online"},
        {"main_menu.pvp.vs_bot.title", "Versus a bot"},
        {"main_menu.pvp.vs_bot.desc", "Play against the computer"},
        {"main_menu.pvp.vs_bot.difficulty_desc.normal", "An easy bot"},
        {"main_menu.pvp.vs_bot.difficulty_desc.rare", "A fair bot"},
        {"main_menu.pvp.vs_bot.difficulty_desc.epic", "A hard bot"},
        {"main_menu.pvp.vs_bot.difficulty_desc.legendary", "The hardest bot"},
        {"bot_difficulty.normal", "Normal"},
        {"bot_difficulty.rare", "Rare"},
        {"bot_difficulty.epic", "Epic"},
        {"bot_difficulty.legendary", "Legendary"},
        {"deck_type.normal", "Your deck"},
        {"deck_type.random", "Random deck"},
        {"error.deck_invalid", "Your deck must hold exactly 32 cards"},
        {"error.no_gold", "Not enough gold"},
        {"error.no_gold_for_pvp", "Not enough gold to play"},
        {"game.searching", "Searching for a match"},
        {"market.general", "The market failed"},
        {"market.no_buyer", "No buyer"},
        {"market.no_gold", "Not enough gold"},
        {"market.no_good", "No such good"},
        {"market.no_seller", "No seller"},
        {"sort.by_name", "By name"},
        {"sort.by_rarity", "By rarity"},
        {"sort.by_tier", "By tier"},
        {"wiki.title", "Card gallery"},
        {"wiki.desc", "Every card of the game"},
        {"cancel", "Cancel"},
        {"back", "Back"},
        {"next", "Next"},
        {"try", "Try"},
        {"retry", "Retry"},
        {"place", "Place"},
        {"craft", "Craft"},
        {"clear_deck", "Clear deck"},
        {"confirm_clear_deck", "Clear the whole deck?"},
        {"buy_confirm", "Buy this lot?"},
        {"debug_window", "Debug window"},
        {"fps_limit", "Limit frame rate"},
        {"master_volume", "Volume"},
    };
    // For "DrawCardsToHands" this adds "round_ability.DrawCardsToHands.title" with the bare name,
    // and the matching ".desc" with "Round ability DrawCardsToHands".
    for (const char* ability : kRoundAbilities) {
        t.emplace(std::string("round_ability.") + ability + ".title", ability);
        t.emplace(std::string("round_ability.") + ability + ".desc", std::string("Round ability ") + ability);
    }
    return t;
}

AssetsFile synthesize_bundle(const Catalogue& catalogue) {
    AssetsFile bundle;
    // Textures are stored in key order, one per key, because the list already holds no repeats
    // from the catalogue.
    for (const std::string& key : texture_keys(catalogue))
        bundle.textures.emplace_back(key, texture_png(key));
    // English is the only language filled in.
    bundle.translations.map[GuiLang::EN] = english_texts();
    return bundle;
}

std::uint32_t bundle_crc(const AssetsFile& bundle) {
    const std::vector<std::uint8_t> bytes = wire::encode(bundle);
    // Zero is zlib's starting value for a new CRC-32. The result covers the wire form, so a change
    // to a pixel, a text or the order of the textures changes the encoded bytes being summed.
    return static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace quillfen::test_server
