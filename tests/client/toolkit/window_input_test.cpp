// Scroll panels, windows and the loader driven by real input.
#include <gtest/gtest.h>

#include "input_injection.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/loader.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {
namespace {

using test::move_mouse;

// Adds a shortcut for tests that need only the scroll offset, the first element of the tuple a
// scroll panel returns.
class WindowInput : public test::GuiTest {
  protected:
    Point panel(const std::string& id, std::vector<std::string> children, Rect bounds, Rect content) {
        return std::get<0>(backend().gui_render_scroll_panel(id, children, bounds, content));
    }
};

TEST_F(WindowInput, WheelScrollsByEightyAndStopsAtTheContent) {
    const Rect bounds{100, 100, 300, 200};
    const Rect content{0, 0, 288, 400};
    move_mouse(200, 200);
    Point scroll;
    Rect view;
    // One notch moves 80. The content is 400 high in a 200 high panel, so the offset can reach
    // only -200 and the third notch is cut short of -240.
    for (const float want : {-80.0f, -160.0f, -200.0f}) {
        test::wheel(-1);
        frame([&] {
            std::tie(scroll, view, std::ignore) =
                backend().gui_render_scroll_panel("list", {}, bounds, content);
        });
        EXPECT_EQ(scroll.y, want);
    }
    // The bar takes 12 of the 300 pixels in width.
    EXPECT_EQ(view, (Rect{100, 100, 288, 200})) << "bounds less the vertical bar";
    // Five notches up would be 400, twice the distance left to the top.
    test::wheel(5);
    frame([&] { scroll = panel("list", {}, bounds, content); });
    EXPECT_EQ(scroll.y, 0.0f) << "never above the top";
    move_mouse(50, 50);
    test::wheel(-1);
    frame([&] { scroll = panel("list", {}, bounds, content); });
    EXPECT_EQ(scroll.y, 0.0f) << "the wheel elsewhere does nothing";
}

TEST_F(WindowInput, WheelOverANestedPanelScrollsOnlyTheInnerOne) {
    const Rect outer{100, 100, 400, 300};
    const Rect inner{120, 120, 200, 100};
    const auto draw = [&] {
        // The outer panel is drawn first and is told the id of the panel nested in it, which lets
        // it leave the wheel to that one.
        panel("outer", {"inner"}, outer, Rect{0, 0, 388, 900});
        panel("inner", {}, inner, Rect{0, 0, 188, 500});
    };
    move_mouse(150, 150);
    // Both panels are drawn once before the wheel turns, so the outer one does not meet its child
    // for the first time in the frame under test.
    frame(draw);
    test::wheel(-1);
    frame(draw);
    EXPECT_EQ(backend().scroll_panels.at("inner").scroll.y, -80.0f);
    EXPECT_EQ(backend().scroll_panels.at("outer").scroll.y, 0.0f);
    // This point is inside the outer panel, which spans 100 to 500 by 100 to 400, but right of and
    // below the inner one, which ends at (320, 220).
    move_mouse(450, 350);
    test::wheel(-1);
    frame(draw);
    EXPECT_EQ(backend().scroll_panels.at("outer").scroll.y, -80.0f);
    EXPECT_EQ(backend().scroll_panels.at("inner").scroll.y, -80.0f);
}

TEST_F(WindowInput, DraggingTheThumbScrollsTheContent) {
    const Rect bounds{100, 100, 300, 200};
    // The thumb is 200 * 200 / 800 = 50 high, leaving it 150 pixels of travel for 600 pixels of
    // hidden content.
    const Rect content{0, 0, 288, 800};  // thumb 50 of 200
    Point scroll;
    move_mouse(394, 110);
    test::mouse_down();
    frame([&] { scroll = panel("list", {}, bounds, content); });
    EXPECT_EQ(scroll.y, 0.0f);
    move_mouse(394, 500);  // far below the bar: the thumb stops at the end
    frame([&] { scroll = panel("list", {}, bounds, content); });
    EXPECT_EQ(scroll.y, -600.0f);
    // The thumb centres on the pointer instead of keeping the point where it was grabbed: y 200
    // puts its top at 175, which is 75 of 150 pixels down, so the content moves half of 600.
    move_mouse(394, 200);  // thumb centre at the middle of the bar
    frame([&] { scroll = panel("list", {}, bounds, content); });
    EXPECT_EQ(scroll.y, -300.0f);
    test::mouse_up();
    frame([&] { scroll = panel("list", {}, bounds, content); });
    EXPECT_FALSE(backend().scroll_drag.active);
}

// The layer count is unsigned, so a decrement at zero would wrap to a huge value. Creating the
// same id twice must count as one modal window, and closing must leave a zero count alone, whether
// the window still exists or not.
TEST_F(WindowInput, ModalCountRisesOnceAndNeverGoesBelowZero) {
    for (int i = 0; i < 2; ++i) {
        backend().gui_create_window("warning", Animation{}, Rect{10, 10, 100, 100}, true, false, false,
                                    std::nullopt, kWindowModal);
    }
    EXPECT_EQ(backend().gui_layer, 1u);
    backend().gui_layer = 0;  // a frame-loop recount raced the close
    backend().gui_close_window("warning");
    EXPECT_EQ(backend().gui_layer, 0u);
    backend().gui_close_window("warning");
    EXPECT_EQ(backend().gui_layer, 0u);
}

// Both windows are rendered in the same frame with Escape down, and they differ in the closable
// argument. Closing the modal one must also give back its layer.
TEST_F(WindowInput, EscapeClosesOnlyClosableWindows) {
    backend().gui_create_window("pvp_round", Animation{}, Rect{50, 100, 200, 100}, true, false, false,
                                std::nullopt, kWindowModal);
    backend().gui_create_window("pvp_bid", Animation{}, Rect{300, 100, 200, 100}, false, false, false,
                                std::nullopt, 0);
    test::key_down(KEY_ESCAPE);
    // Both flags start at the opposite of what is expected, so the checks fail if the render calls
    // never set them.
    bool round_closed = false;
    bool bid_closed = true;
    frame([&] {
        round_closed = backend().gui_render_window("pvp_round", [](Rect) {}).closed;
        bid_closed = backend().gui_render_window("pvp_bid", [](Rect) {}).closed;
    });
    EXPECT_TRUE(round_closed);
    EXPECT_FALSE(bid_closed);
    EXPECT_FALSE(backend().gui_has_window("pvp_round"));
    EXPECT_TRUE(backend().gui_has_window("pvp_bid"));
    EXPECT_EQ(backend().gui_layer, 0u);
}

// The tab is the 40 pixel strip above the window, here y 160 to 200. Dragging from (150, 180) to
// (250, 230) moves the window by (100, 50), but the new place shows only in the next frame.
TEST_F(WindowInput, TabDragMovesTheWindowAFrameLaterAndCloseButtonCloses) {
    backend().gui_create_window("app_leaders", Animation{}, Rect{100, 200, 300, 200}, true, false, true,
                                std::nullopt, kWindowModal);
    const auto draw = [&] { return backend().gui_render_window("app_leaders", [](Rect) {}); };
    move_mouse(150, 180);  // on the tab
    test::mouse_down();
    frame(draw);
    EXPECT_TRUE(backend().windows.at("app_leaders").dragging);
    move_mouse(250, 230);
    WindowDraw moved;
    frame([&] { moved = draw(); });
    EXPECT_EQ(moved.rect.x, 100.0f) << "this frame still draws the old place";
    frame([&] { moved = draw(); });
    EXPECT_EQ(moved.rect, (Rect{200, 250, 300, 200}));
    test::mouse_up();
    frame(draw);
    EXPECT_FALSE(backend().windows.at("app_leaders").dragging);

    // The close button sits at the top right above the tab.
    move_mouse(200 + 300 - 16, 250 - 72 + 16);
    // The 72 is the 40 pixel tab plus the 32 pixel button above it, and 16 is half a button, so
    // the press lands on the button's centre at (484, 194).
    test::mouse_down();
    WindowDraw closed;
    frame([&] { closed = draw(); });
    EXPECT_TRUE(closed.closed);
    EXPECT_FALSE(backend().gui_has_window("app_leaders"));
}

// The minimised tab is as wide as its title plus one button, so x has to move right to keep the
// right end at 700. The button therefore stays under the pointer, and the same spot restores the
// window.
TEST_F(WindowInput, MinimisingKeepsTheTabsRightEnd) {
    backend().gui_create_window("pvp_chat", Animation{}, Rect{400, 300, 300, 200}, false, true, true, "Chat",
                                0);
    const float title = backend().get_text_size("Chat", kWindowTitleFont).x;
    const auto draw = [&] { return backend().gui_render_window("pvp_chat", [](Rect) {}); };
    move_mouse(700 - 16, 300 - 72 + 16);
    test::mouse_down();
    frame(draw);
    // The button is released for a frame so that the later press counts as a new click and not as
    // the old one held down.
    test::mouse_up();
    frame(draw);
    // A reference into the backend's map, so the checks after the second click see the current
    // state without another lookup.
    const AnimatedWindow& chat = backend().windows.at("pvp_chat");
    EXPECT_TRUE(chat.minimized);
    EXPECT_FLOAT_EQ(chat.rect.x + title + 32.0f, 700.0f);
    move_mouse(700 - 16, 300 - 72 + 16);
    test::mouse_down();
    frame(draw);
    EXPECT_FALSE(chat.minimized);
    EXPECT_FLOAT_EQ(chat.rect.x, 400.0f);
}

// The body paints the whole screen red, so only clipping can keep the ink near the rectangle it
// was given. The extra pixel on the right and bottom allows for the scaled rectangle having
// fractional edges.
TEST_F(WindowInput, BodyIsClippedToTheWindowAndPopsUp) {
    backend().gui_create_window("market_error", Animation::default_bubble(), Rect{100, 100, 200, 100}, true,
                                false, false, std::nullopt, 0);
    EXPECT_FLOAT_EQ(backend().windows.at("market_error").scale, 0.8f);
    Rect body_rect;
    const auto pixels = draw([&] {
        backend().gui_render_window("market_error", [&](Rect d) {
            body_rect = d;
            DrawRectangle(0, 0, test::kWidth, test::kHeight, RED);
        });
    });
    const auto box = pixels.ink_box();
    EXPECT_GE(box[0], static_cast<int>(body_rect.x));
    EXPECT_LE(box[2], static_cast<int>(body_rect.x + body_rect.width) + 1);
    EXPECT_GE(box[1], static_cast<int>(body_rect.y) - 32) << "the close button above the body";
    EXPECT_LE(box[3], static_cast<int>(body_rect.y + body_rect.height) + 1);
    // The clip pushed for the body must be popped again, or it would cut off whatever is drawn
    // next.
    EXPECT_TRUE(backend().scissor_stack.empty());
}

TEST_F(WindowInput, LoaderSwingsItsIconsAndDrawsOnlyThemWithoutExtras) {
    Loader loader = Loader::create(std::nullopt, false, 668, 386);
    ASSERT_EQ(loader.items.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The icons start 32 left of the loader's x and 5 apart: 636, 641, 646 and 651.
        EXPECT_EQ(loader.items[i].pos, (Point{636.0f + 5.0f * i, 386.0f}));
    }
    float furthest = 0.0f;
    for (int tick = 0; tick < 40; ++tick) {
        loader.update(1.0f / 60.0f);
        furthest = std::max(furthest, loader.items[0].pos.x);
    }
    // The half pixel tolerance is there because the position is sampled only at 60 steps a second
    // and may miss the exact peak.
    EXPECT_NEAR(furthest, 680.0f, 0.5f) << "icon 0 swings to x + 12";
    EXPECT_LT(loader.items[3].pos.x, 695.0f);

    const Loader still = Loader::create(std::nullopt, false, 400, 300);
    // Starts as a click, so a kind of 0 can only come from render.
    GuiResult result{GuiResult::Click{}};
    const auto pixels = draw([&] { result = still.render(); });
    EXPECT_EQ(result.kind(), 0);
    const auto box = pixels.ink_box();
    // This loader is never updated, so its icons are still at their starting x of 368 to 383; 32
    // pixels are allowed around them, plus one on the far edges.
    EXPECT_GE(box[0], 368 - 32);
    EXPECT_LE(box[2], 383 + 33);
    EXPECT_LE(box[3], 300 + 33) << "no caption or button below the icons";

    const Loader cancellable = Loader::create("Reconnecting to server", true, 400, 300);
    // With cancelling enabled, a button lies below the icons; this press at y 438 must fall on it.
    move_mouse(400, 300 + 118 + 20);
    test::mouse_down();
    frame([&] { result = cancellable.render(); });
    EXPECT_TRUE(result.clicked());
}

}  // namespace
}  // namespace quillfen
