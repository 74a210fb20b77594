/*
 * Follows the App's loading indicator from hidden to shown, replaced and hidden again. There is
 * one indicator at a time: a second set_loading overwrites the caption and the cancel flag of the
 * first, and a single set_loaded removes it.
 */
#include <gtest/gtest.h>

#include "app_harness.hpp"
#include "core/app/app.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

class AppLoader : public test::WindowTest {};

TEST_F(AppLoader, ShowingReplacesTheIndicatorAndHidingRemovesIt) {
    testing::AppHarness h;
    h.app->set_loaded();  // nothing shown: no effect
    EXPECT_FALSE(h.app->loader.lock()->has_value());

    h.app->set_loading("first", false);
    h.app->set_loading("second", true);
    {
        // The lock is held only inside this block, because set_loaded below changes the same
        // loader.
        auto shown = h.app->loader.lock();
        ASSERT_TRUE(shown->has_value());
        EXPECT_EQ((*shown)->caption, "second");
        EXPECT_TRUE((*shown)->cancellable);
        const Point screen = rl().screen_size;
        EXPECT_FLOAT_EQ((*shown)->center.x, screen.x * 0.5f);
        // The indicator is centred across the screen and sits 64 above the middle.
        EXPECT_FLOAT_EQ((*shown)->center.y, screen.y * 0.5f - 64.0f);
    }
    h.app->set_loaded();
    EXPECT_FALSE(h.app->loader.lock()->has_value());
}

}  // namespace
}  // namespace quillfen
