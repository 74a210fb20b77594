// GUI input for real: raylib's input state set through automation events, one frame drawn
// per step, results read back.
#include <chrono>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "input_injection.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/gui_id.hpp"
#include "toolkit/gui_text_input.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {
namespace {

using test::key_down;
using test::key_up;
using test::mouse_down;
using test::mouse_up;
using test::move_mouse;
using test::run_frame;

using GuiInput = test::GuiTest;

TEST_F(GuiInput, ButtonClicksOnItsLayerAndSetsMouseOverGui) {
    const auto pressed = click(20, 120, [&] { return draw_button(10, 100); });
    EXPECT_TRUE(pressed.result.clicked());
    EXPECT_GT(pressed.advance, 30.0f);
    move_mouse(5, 5);
    GuiDraw away;
    frame([&] { away = draw_button(10, 100); });
    EXPECT_EQ(away.result.kind(), 0);
    EXPECT_FALSE(backend().mouse_over_gui);
    move_mouse(20, 120);
    frame([&] { draw_button(10, 100); });
    EXPECT_TRUE(backend().mouse_over_gui) << "hovering a live button marks the GUI as under the mouse";
}

// A button of the scene is dead while a modal window is open, whenever it was first
// drawn, and reacts again once the window is closed.
TEST_F(GuiInput, SceneButtonIsDeadBehindAModalWindowAndLiveAfterIt) {
    move_mouse(5, 5);
    frame([&] { draw_button(10, 100); });  // first drawn with no window open
    open_modal("warning");
    EXPECT_EQ(backend().gui_layer, 1u);
    const auto scene_then_window = [&] {
        const GuiDraw drawn = draw_button(10, 100);
        backend().gui_render_window("warning", [](Rect) {});
        return drawn;
    };
    EXPECT_FALSE(click(20, 120, scene_then_window).result.clicked());
    EXPECT_FALSE(backend().mouse_over_gui);

    backend().gui_close_window("warning");
    EXPECT_TRUE(click(20, 120, [&] { return draw_button(10, 100); }).result.clicked());
}

// A modal window that a frame does not draw (its screen left, or its content went away)
// holds the GUI layered no longer; drawn again, it does at once.
TEST_F(GuiInput, ModalWindowNotDrawnForAFrameStopsHoldingTheLayer) {
    open_modal("inventory_upgrade_card");
    frame([&] { backend().gui_render_window("inventory_upgrade_card", [](Rect) {}); });
    frame([&] { draw_button(10, 100); });  // the scene changed: the window is not drawn
    EXPECT_EQ(backend().gui_layer, 1u) << "the frame right after still counts it";
    EXPECT_TRUE(click(20, 120, [&] { return draw_button(10, 100); }).result.clicked());
    EXPECT_EQ(backend().gui_layer, 0u);
    EXPECT_TRUE(backend().gui_has_window("inventory_upgrade_card")) << "it stays until closed";

    const auto window_then_scene = [&] {
        backend().gui_render_window("inventory_upgrade_card", [](Rect) {});
        return draw_button(10, 100);
    };
    EXPECT_FALSE(click(20, 120, window_then_scene).result.clicked()) << "drawn again, it is modal again";
    EXPECT_EQ(backend().gui_layer, 1u);
    backend().gui_close_window("inventory_upgrade_card");
    EXPECT_EQ(backend().gui_layer, 0u);
}

// The same content first drawn inside a modal window's body: it reacts there, and on the
// scene once the window is gone (its layer follows where it is drawn).
TEST_F(GuiInput, ButtonFirstDrawnInAModalBodyReactsOnTheSceneLater) {
    open_modal("craft_window");
    const auto in_body = click(420, 320, [&] {
        GuiDraw draw;
        backend().gui_render_window("craft_window", [&](Rect d) { draw = draw_button(d.x + 10, d.y + 10); });
        return draw;
    });
    EXPECT_TRUE(in_body.result.clicked()) << "the modal body is the current layer";
    EXPECT_EQ(backend().entity_layers.at(gui_entity_id(RlBackend::gui_big_button(0, "Play"))).layer, 1u);

    // Drawn on the scene while the window is open: dead.
    EXPECT_FALSE(click(20, 120, [&] {
                     const GuiDraw drawn = draw_button(10, 100);
                     backend().gui_render_window("craft_window", [](Rect) {});
                     return drawn;
                 }).result.clicked());
    backend().gui_close_window("craft_window");
    EXPECT_TRUE(click(20, 120, [&] { return draw_button(10, 100); }).result.clicked());
    EXPECT_EQ(backend().entity_layers.at(gui_entity_id(RlBackend::gui_big_button(0, "Play"))).layer, 0u);
}

// Elements that are no longer drawn leave the layer map: a screen of ever new labels (a
// market page after page) does not grow it.
TEST_F(GuiInput, TheLayerMapKeepsOnlyWhatTheLastFrameDrew) {
    backend().entity_layers.clear();
    const auto labels = [&](int from) {
        for (int i = from; i < from + 500; ++i)
            backend().gui_render_entity(RlBackend::gui_text(0, 24, "lot " + std::to_string(i), WHITE, 0.0f),
                                        false, false, 10, 100, 50);
    };
    frame([&] { labels(0); });
    EXPECT_EQ(backend().entity_layers.size(), 500u);
    frame([&] { labels(500); });
    EXPECT_EQ(backend().entity_layers.size(), 1000u) << "the last frame's are still known";
    frame([&] { labels(1000); });
    EXPECT_EQ(backend().entity_layers.size(), 1000u);
    frame([] {});
    frame([] {});
    EXPECT_TRUE(backend().entity_layers.empty());
}

// Two modal windows: only the later one's body reacts.
TEST_F(GuiInput, OnlyTheTopModalBodyReacts) {
    open_modal("market_confirm");
    backend().gui_create_window("market_error", Animation{}, Rect{50, 300, 300, 200}, true, false, false,
                                std::nullopt, kWindowModal);
    EXPECT_EQ(backend().gui_layer, 2u);
    const auto both = [&] {
        std::pair<GuiDraw, GuiDraw> draws;
        backend().gui_render_window("market_confirm",
                                    [&](Rect d) { draws.first = draw_button(d.x + 10, d.y + 10); });
        backend().gui_render_window("market_error",
                                    [&](Rect d) { draws.second = draw_button(d.x + 10, d.y + 10); });
        return draws;
    };
    EXPECT_FALSE(click(420, 320, both).first.result.clicked()) << "the lower modal window is dead";
    EXPECT_TRUE(click(70, 320, both).second.result.clicked());
}

// Depth follows drawing order, not creation order: the warning, created first but drawn
// over a scene's window, is the live one.
TEST_F(GuiInput, TheModalWindowDrawnLastIsLiveWhateverTheCreationOrder) {
    backend().gui_create_window("warning", Animation{}, Rect{50, 300, 300, 200}, true, false, false,
                                std::nullopt, kWindowModal);
    open_modal("market_confirm");
    const auto scene_then_warning = [&] {
        std::pair<GuiDraw, GuiDraw> draws;
        backend().gui_render_window("market_confirm",
                                    [&](Rect d) { draws.first = draw_button(d.x + 10, d.y + 10); });
        backend().gui_render_window("warning",
                                    [&](Rect d) { draws.second = draw_button(d.x + 10, d.y + 10); });
        return draws;
    };
    EXPECT_FALSE(click(420, 320, scene_then_warning).first.result.clicked()) << "under the warning: dead";
    EXPECT_TRUE(click(70, 320, scene_then_warning).second.result.clicked());
}

// Behind a modal window a check box, a slider and a text input ignore the mouse and the
// keyboard, as buttons do; once the window is gone they react again.
TEST_F(GuiInput, CheckboxSliderAndTextInputAreDeadBehindAModalWindow) {
    const GuiEntity box{
        GuiEntity::Checkbox{"options_debug_window", {40, 40}, {20, 20}, BLACK, BLACK, RED, false}};
    const GuiEntity slider{GuiEntity::Slider{"test_volume", 20, 30, 200, 10, 0.5f, WHITE, RED, BLUE}};
    GuiDraw ticked;
    GuiDraw slid;
    GuiResult typed;
    bool modal = true;
    const auto draw = [&] {
        ticked = backend().gui_render_entity(box, false, false, 10, 100, 50);
        slid = backend().gui_render_entity(slider, false, false, 100, 200, 50);
        typed = backend().gui_render_text_input("market_filter", Rect{100, 300, 300, 40}, "Search");
        if (modal)
            backend().gui_render_window("warning", [](Rect) {});
    };
    open_modal("warning");
    click(30, 125, [&] {
        draw();
        return 0;
    });
    EXPECT_EQ(ticked.result.kind(), 0);
    EXPECT_FALSE(backend().checkboxes.at("options_debug_window"));

    move_mouse(200, 225);  // the knob at 0.5
    mouse_down();
    frame(draw);
    move_mouse(300, 225);
    frame(draw);
    mouse_up();
    frame(draw);
    EXPECT_EQ(slid.result.kind(), 0);
    EXPECT_EQ(backend().sliders.at("test_volume").value, 0.5f);

    click(150, 320, [&] {
        draw();
        return 0;
    });
    test::type_text(U"orc");
    frame(draw);
    EXPECT_FALSE(backend().text_inputs.at("market_filter").focused);
    EXPECT_EQ(backend().text_inputs.at("market_filter").text, "");
    EXPECT_EQ(typed.kind(), 0);

    backend().gui_close_window("warning");
    modal = false;
    click(30, 125, [&] {
        draw();
        return 0;
    });
    EXPECT_TRUE(backend().checkboxes.at("options_debug_window")) << "live again";
    click(150, 320, [&] {
        draw();
        return 0;
    });
    test::type_text(U"orc");
    frame(draw);
    EXPECT_EQ(backend().text_inputs.at("market_filter").text, "orc");
}

// An input that is focused and then no longer drawn (its screen was left, its window
// closed) gives the keyboard back after one frame; focused behind a window that opens over
// it, it gives it back at once.
TEST_F(GuiInput, OnlyAnInputDrawnInTheLastFrameHoldsTheKeyboard) {
    const auto input = [&] {
        backend().gui_render_text_input("market_filter", Rect{100, 300, 300, 40}, "Search");
    };
    click(150, 320, [&] {
        input();
        return 0;
    });
    ASSERT_TRUE(backend().gui_text_input_focused());
    frame([] {});
    EXPECT_TRUE(backend().gui_text_input_focused()) << "an input drawn later in the frame still counts";
    frame([] {});
    EXPECT_FALSE(backend().gui_text_input_focused()) << "not drawn in the last frame";
    EXPECT_FALSE(backend().text_inputs.at("market_filter").focused);

    click(150, 320, [&] {
        input();
        return 0;
    });
    ASSERT_TRUE(backend().gui_text_input_focused());
    open_modal("warning");
    frame([&] {
        input();
        backend().gui_render_window("warning", [](Rect) {});
    });
    EXPECT_FALSE(backend().gui_text_input_focused());
}

TEST_F(GuiInput, SliderDraggedPastItsEndsStoresTheClampedValue) {
    const GuiEntity slider{GuiEntity::Slider{"test_volume", 20, 30, 200, 10, 0.5f, WHITE, RED, BLUE}};
    GuiDraw last;
    const auto draw = [&] { last = backend().gui_render_entity(slider, false, false, 100, 100, 50); };
    move_mouse(200, 125);  // on the knob at 0.5
    mouse_down();
    frame(draw);
    EXPECT_TRUE(backend().sliders.at("test_volume").dragging);
    for (const auto& [x, want] :
         {std::pair{450.0f, 1.0f}, std::pair{-50.0f, 0.0f}, std::pair{150.0f, 0.25f}}) {
        move_mouse(x, 125);
        frame(draw);
        ASSERT_EQ(last.result.kind(), 6) << x;
        EXPECT_EQ(std::get<GuiResult::SliderMoved>(last.result.value).value, want) << "reported at " << x;
        EXPECT_EQ(backend().sliders.at("test_volume").value, want) << "stored at " << x;
    }
    mouse_up();
    frame(draw);
    EXPECT_FALSE(backend().sliders.at("test_volume").dragging);
    EXPECT_EQ(backend().sliders.at("test_volume").value, 0.25f);
    EXPECT_EQ(backend().gui_slider_set("test_volume", false, 7.0f), 1.0f);
}

TEST_F(GuiInput, RowWrapsAtTheScreenEdge) {
    backend().screen_size = Point{1336, 900};
    std::vector<GuiEntity> row;
    for (int i = 0; i < 5; ++i) {
        GuiEntity button = RlBackend::gui_big_button(0, "B" + std::to_string(i));
        std::get<GuiEntity::Button>(button.value).text.width = 300.0f;
        row.push_back(button);
    }
    Point cursor;
    const auto draws = backend().gui_render_entities(row, false, 100, 50, 60, &cursor);
    ASSERT_EQ(draws.size(), 5u);
    for (const GuiDraw& d : draws) {
        EXPECT_EQ(d.advance, 300.0f);
    }
    EXPECT_EQ(cursor, (Point{400, 110})) << "the fifth starts at x = 100 one row lower";

    const auto reversed =
        backend().gui_render_entities({GuiEntity{GuiEntity::Spacer{30}}}, true, 500, 50, 60, &cursor);
    EXPECT_EQ(reversed[0].advance, -30.0f);
    EXPECT_EQ(cursor, (Point{470, 50}));
}

// Elements outside the clip draw nothing, report nothing and do not advance.
TEST_F(GuiInput, ClippedElementsAreCulled) {
    backend().begin_scissor_mode(Rect{0, 0, 300, 300});
    const GuiEntity spacer{GuiEntity::Spacer{40}};
    EXPECT_EQ(backend().gui_render_entity(spacer, false, false, 350, 10, 50).advance, 0.0f);
    EXPECT_EQ(backend().gui_render_entity(spacer, false, false, 10, 400, 50).advance, 0.0f);
    EXPECT_EQ(backend().gui_render_entity(spacer, false, false, 10, 280, 50).advance, 40.0f);
    EXPECT_EQ(backend().gui_render_entity(spacer, false, true, 350, 10, 50).advance, 40.0f) << "measuring";
}

class TextInput : public GuiInput {
  protected:
    GuiResult draw_input() {
        GuiResult result;
        frame([&] {
            result = backend().gui_render_text_input("login_name", Rect{100, 100, 300, 40}, "Name");
        });
        return result;
    }
    std::string text() { return backend().text_inputs.at("login_name").text; }
    void focus() {
        move_mouse(150, 120);
        mouse_down();
        draw_input();
        mouse_up();
        draw_input();
        ASSERT_TRUE(backend().text_inputs.at("login_name").focused);
    }
    void tap(int key) {
        key_down(key);
        draw_input();
        key_up(key);
        draw_input();
    }
};

TEST_F(TextInput, TypesEveryQueuedCharacterAndSubmitsOnEnter) {
    EXPECT_EQ(draw_input().kind(), 0);
    EXPECT_EQ(backend().text_inputs.at("login_name").hint, "Name");
    test::type_text(U"ignored");  // not focused: nothing is taken
    draw_input();
    EXPECT_EQ(text(), "");

    focus();
    test::type_text(U"h\u00e9\u4e16\U0001F600");  // four characters in one frame
    const GuiResult typed = draw_input();
    ASSERT_EQ(typed.kind(), 4);
    EXPECT_EQ(std::get<GuiResult::TextChanged>(typed.value).text, "h\u00e9\u4e16\U0001F600");
    const GuiResult kept = draw_input();
    ASSERT_EQ(kept.kind(), 3);
    EXPECT_EQ(std::get<GuiResult::Text>(kept.value).text, "h\u00e9\u4e16\U0001F600");

    key_down(KEY_BACKSPACE);
    EXPECT_EQ(draw_input().kind(), 4);
    EXPECT_EQ(text(), "h\u00e9\u4e16") << "one whole character goes";
    key_up(KEY_BACKSPACE);
    draw_input();

    key_down(KEY_ENTER);
    const GuiResult submitted = draw_input();
    ASSERT_EQ(submitted.kind(), 5);
    EXPECT_EQ(std::get<GuiResult::TextSubmitted>(submitted.value).text, "h\u00e9\u4e16");
    EXPECT_EQ(text(), "");
    key_up(KEY_ENTER);
    EXPECT_EQ(draw_input().kind(), 0);
    tap(KEY_KP_ENTER);  // Enter on an empty input reports nothing
    EXPECT_EQ(draw_input().kind(), 0);

    // A press outside unfocuses; Escape does too.
    move_mouse(10, 10);
    mouse_down();
    draw_input();
    mouse_up();
    draw_input();
    EXPECT_FALSE(backend().text_inputs.at("login_name").focused);
    focus();
    tap(KEY_ESCAPE);
    EXPECT_FALSE(backend().text_inputs.at("login_name").focused);
}

TEST_F(TextInput, HeldBackspaceRepeatsAfter200Milliseconds) {
    focus();
    test::type_text(U"abcdef");
    draw_input();
    key_down(KEY_BACKSPACE);
    backend().held_keys[KEY_BACKSPACE] = std::chrono::system_clock::now();  // the frame loop stamps the press
    draw_input();
    EXPECT_EQ(text(), "abcde") << "the press deletes one";
    draw_input();
    EXPECT_EQ(text(), "abcde") << "held less than 200 ms: nothing more";
    backend().held_keys[KEY_BACKSPACE] = std::chrono::system_clock::now() - std::chrono::milliseconds(250);
    draw_input();
    draw_input();
    EXPECT_EQ(text(), "abc") << "then one per frame";
    key_up(KEY_BACKSPACE);
    backend().held_keys.clear();
    draw_input();
    EXPECT_EQ(text(), "abc");

    // Ctrl + Backspace empties the text and reports the change; on an empty text, nothing.
    key_down(KEY_LEFT_CONTROL);
    key_down(KEY_BACKSPACE);
    const GuiResult cleared = draw_input();
    ASSERT_EQ(cleared.kind(), 4);
    EXPECT_EQ(std::get<GuiResult::TextChanged>(cleared.value).text, "");
    EXPECT_EQ(text(), "");
    key_up(KEY_BACKSPACE);
    draw_input();
    key_down(KEY_BACKSPACE);
    EXPECT_EQ(draw_input().kind(), 0);
    key_up(KEY_BACKSPACE);
}

TEST_F(TextInput, PastesTextsShorterThan128BytesAsAChange) {
    focus();
    test::type_text(U"old");
    draw_input();
    const std::string fits(127, 'p');
    const std::string too_long(128, 'q');
    key_down(KEY_LEFT_CONTROL);
    SetClipboardText(too_long.c_str());
    tap(KEY_V);
    EXPECT_EQ(text(), "old") << "a 128-byte text is ignored";
    SetClipboardText(fits.c_str());
    key_down(KEY_V);
    const GuiResult pasted = draw_input();
    key_up(KEY_V);
    draw_input();
    EXPECT_EQ(text(), fits) << "a 127-byte text replaces the text";
    ASSERT_EQ(pasted.kind(), 4) << "a paste is a change, like typing";
    EXPECT_EQ(std::get<GuiResult::TextChanged>(pasted.value).text, fits);
}

// A masked input draws one mask character per character typed, exactly as the mask
// typed in plain would look, while its result carries the real text.
TEST_F(TextInput, MaskedInputShowsOneMaskPerCharacterAndReportsTheText) {
    focus();
    test::type_text(U"s\u00e9cr3t");
    GuiResult typed;
    frame([&] {
        typed = backend().gui_render_text_input("login_name", Rect{100, 100, 300, 40}, "Name", true);
    });
    ASSERT_EQ(typed.kind(), 4);
    EXPECT_EQ(std::get<GuiResult::TextChanged>(typed.value).text, "s\u00e9cr3t");
    EXPECT_EQ(masked_text("s\u00e9cr3t"), "******");
    EXPECT_EQ(masked_text(""), "");

    backend().text_inputs.at("login_name").focused = false;
    const auto drawn = [&](const std::string& stored, bool masked) {
        backend().text_inputs.at("login_name").text = stored;
        return draw([&] {
            backend().gui_render_text_input("login_name", Rect{0, 0, 300, 40}, "Name", masked);
        });
    };
    const auto same = [](const test::Pixels& a, const test::Pixels& b) {
        return a.data.size() == b.data.size() &&
               std::memcmp(a.data.data(), b.data.data(), a.data.size() * sizeof(Color)) == 0;
    };
    const test::Pixels masked = drawn("s\u00e9cr3t", true);
    EXPECT_TRUE(same(masked, drawn("******", false))) << "the mask, nothing of the text";
    EXPECT_FALSE(same(masked, drawn("s\u00e9cr3t", false)));
}

TEST(PasteText, RefusesMissingOverlongAndBrokenTexts) {
    EXPECT_EQ(paste_text(nullptr), std::nullopt) << "an empty X11 clipboard comes back as NULL";
    EXPECT_EQ(paste_text("\xc3\x28"), std::nullopt);
    EXPECT_EQ(paste_text("\xed\xa0\x80"), std::nullopt) << "a surrogate";
    EXPECT_EQ(paste_text("\xc0\xaf"), std::nullopt) << "an overlong form";
    EXPECT_EQ(paste_text("caf\xc3\xa9"), "caf\xc3\xa9");
    std::string text = "a\xe4\xb8\x96";
    EXPECT_TRUE(pop_character(text));
    EXPECT_EQ(text, "a");
    EXPECT_TRUE(pop_character(text));
    EXPECT_FALSE(pop_character(text));
}

}  // namespace
}  // namespace quillfen
