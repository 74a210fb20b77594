// The craft-item tile: its element id, its frame and count, and what hovering it records.
#include "cards/craft_item_tile.hpp"

#include <gtest/gtest.h>

#include "cards/hover_state.hpp"
#include "input_injection.hpp"
#include "toolkit/color.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/gui_id.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {
namespace {

// Each call builds a fresh value, so a test may change its copy and still compare against an
// untouched one. The fixed hash in the id test covers these field values, so editing any of them
// here changes the expected id.
RenderCraftItem iron_ore() {
    RenderCraftItem item;
    item.item = CraftItem{"iron_ore", Tier{2}, Recipe{{{"coal", 3}}}};
    item.tex_name = "item_iron_ore";
    item.name = "Iron Ore";
    item.num = 5;
    return item;
}

bool same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The id is SipHash-1-3 of the item's content stream written out by hand: id, tier, recipe,
// count, picture key, name, mark.
TEST(CraftItemTile, IdHashesTheItemAndItsMark) {
    const GuiEntity marked = craft_item_tile(iron_ore(), std::nullopt, 0, true);
    EXPECT_EQ(gui_entity_id(marked), 0xcc9e8d5d74fb2123);
    // The last argument is the mark: the same item without it must get another id, so a marked and
    // an unmarked tile never share one here.
    EXPECT_NE(gui_entity_id(craft_item_tile(iron_ore(), std::nullopt, 0, false)), gui_entity_id(marked));
    EXPECT_EQ(gui_entity_id(craft_item_tile(iron_ore(), 144.0f, 3, true)), gui_entity_id(marked))
        << "neither the side nor the layer is content";
    RenderCraftItem more = iron_ore();
    more.num = 6;
    EXPECT_NE(gui_entity_id(craft_item_tile(more, std::nullopt, 0, true)), gui_entity_id(marked));
}

TEST(CraftItemTile, ShowsThePictureTheCountAndTheTierColour) {
    const struct {
        std::int16_t tier;
        // Tier 7 has no colour of its own and falls back to the grey of tier 1.
        const char* frame;
    } cases[] = {{1, "#393942"}, {2, "#0070dd"}, {3, "#a335ee"}, {4, "#ff8000"}, {7, "#393942"}};
    for (const auto& c : cases) {
        RenderCraftItem item = iron_ore();
        item.item.tier = Tier{c.tier};
        const GuiEntity entity = craft_item_tile(item, 144.0f, 2, false);
        const auto& tile = std::get<GuiEntity::Tile>(entity.value);
        EXPECT_TRUE(same(tile.frame, GameColor::from_hex(c.frame))) << c.tier;
        EXPECT_EQ(tile.texture, "item_iron_ore");
        EXPECT_EQ(tile.count, 5u);
        EXPECT_EQ(tile.size, 144.0f);
        EXPECT_EQ(tile.layer, 2u);
    }
}

using CraftItemTileInput = test::GuiTest;

TEST_F(CraftItemTileInput, HoveringMakesTheItemTheHoveredThingWithItsTooltipAboveRight) {
    const GuiEntity tile = craft_item_tile(iron_ore(), std::nullopt, 0, false);
    // Draws the tile with its corner at (100, 200) and a side of 72, so it covers x 100 to 172 and
    // y 200 to 272.
    const auto draw = [&] { backend().gui_render_entity(tile, false, false, 100, 200, 72); };
    // The hover state is shared by the whole process, so it is emptied before the test and again
    // at its end.
    hover_state() = HoverState{};
    test::move_mouse(20, 20);
    frame(draw);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(hover_state().hovered)) << "the mouse is elsewhere";

    // This point is inside the drawn square. The tooltip goes to its right edge, 100 + 72 = 172,
    // and one side above its top, 200 - 72 = 128.
    test::move_mouse(130, 230);
    frame(draw);
    const auto* hovered = std::get_if<RenderCraftItem>(&hover_state().hovered);
    ASSERT_NE(hovered, nullptr);
    EXPECT_EQ(*hovered, iron_ore());
    EXPECT_EQ(hover_state().tooltip_pos.x, 172.0f);
    EXPECT_EQ(hover_state().tooltip_pos.y, 128.0f);
    EXPECT_TRUE(backend().mouse_over_gui);

    // The mouse stays over the tile, so the old hover must be cleared first or it would still be
    // there after the modal frame.
    hover_state() = HoverState{};
    open_modal("over");
    frame([&] {
        backend().gui_render_window("over", [](Rect) {});
        draw();
    });
    EXPECT_TRUE(std::holds_alternative<std::monostate>(hover_state().hovered))
        << "a tile behind a modal window is not hovered";
    backend().gui_close_window("over");
    hover_state() = HoverState{};
}

}  // namespace
}  // namespace quillfen
