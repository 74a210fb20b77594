/*
 * Checks window layout as plain arithmetic, with no window opened. One test scales a rectangle
 * about its centre; the other runs a table of window states through window_frame and compares the
 * tab and button rectangles it returns.
 */
#include <gtest/gtest.h>

#include "toolkit/window.hpp"

namespace quillfen {
namespace {

TEST(WindowGeometry, ScalesAboutTheCentre) {
    EXPECT_EQ(window_drawn_rect(Rect{100, 100, 200, 100}, 1.0f), (Rect{100, 100, 200, 100}));
    // Half of 200 by 100 is 100 by 50, so the corner moves in by 50 and 25 to keep the centre at
    // (200, 150).
    EXPECT_EQ(window_drawn_rect(Rect{100, 100, 200, 100}, 0.5f), (Rect{150, 125, 100, 50}));
}

TEST(WindowGeometry, PlacesTabAndButtons) {
    AnimatedWindow window;
    window.rect = Rect{100, 200, 400, 300};
    window.closable = true;
    const struct {
        const char* name;
        std::optional<std::string> title;
        bool has_tab, minimizable, minimized;
        float tab_width;
        std::optional<Rect> tab, minimize, close;
    } cases[] = {
        {"plain closable", std::nullopt, false, false, false, 400, std::nullopt, std::nullopt,
         Rect{468, 168, 32, 32}},
        {"tab", std::nullopt, true, false, false, 400, Rect{100, 160, 400, 40}, std::nullopt,
         Rect{468, 128, 32, 32}},
        {"titled, minimisable", "Chat", false, true, false, 400, Rect{100, 160, 400, 40},
         Rect{468, 128, 32, 32}, Rect{436, 128, 32, 32}},
        {"minimised to the title", "Chat", false, true, true, 90, Rect{100, 160, 90, 40},
         Rect{158, 128, 32, 32}, Rect{126, 128, 32, 32}},
        {"minimised without a title", std::nullopt, true, true, true, 100, Rect{100, 160, 100, 40},
         Rect{168, 128, 32, 32}, Rect{136, 128, 32, 32}},
    };
    for (const auto& c : cases) {
        window.title = c.title;
        window.has_tab = c.has_tab;
        window.minimizable = c.minimizable;
        window.minimized = c.minimized;
        // The title is given as 58 wide: minimised, 58 plus a 32 button makes the 90 wide tab,
        // while an untitled one is 100. Buttons are aligned to the tab's right end, minimise
        // outermost.
        const WindowFrame frame = window_frame(window, 58.0f);
        EXPECT_EQ(frame.tab_width, c.tab_width) << c.name;
        EXPECT_EQ(frame.tab, c.tab) << c.name;
        EXPECT_EQ(frame.minimize, c.minimize) << c.name;
        EXPECT_EQ(frame.close, c.close) << c.name;
    }
}

}  // namespace
}  // namespace quillfen
