// The options scene in a real window with the real App: what its rows ask for leaves from
// the update after the drawing that saw the press, never from the drawing itself; what is
// sent is read back from a socket pair.
#include "scenes/options/options_scene.hpp"

#include <gtest/gtest.h>

#include "core/app/app.hpp"
#include "core/app_harness.hpp"
#include "input_injection.hpp"
#include "scenes/options/options_rows.hpp"
#include "toolkit/gui_fixture.hpp"

namespace quillfen {
namespace {

using namespace options;

class OptionsSceneTest : public test::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        h.app->is_admin = true;
        h.app->set_app_state(app_state::Options{});
        scene = h.services->get<OptionsScene>();
        h.sent();
    }
    void draw_only() {
        frame([&] { scene->render(make_scene_frame(*h.app, 1.0f / 60.0f)); });
    }
    // A press and release on the point, drawn only.
    void press(Point at) {
        test::move_mouse(at.x, at.y);
        draw_only();
        test::mouse_down();
        draw_only();
        test::mouse_up();
        draw_only();
    }

    testing::AppHarness h;
    std::shared_ptr<OptionsScene> scene;
};

TEST_F(OptionsSceneTest, AnAdministratorsRequestAndBackLeaveFromTheUpdate) {
    const OptionRow admin = option_rows(true).back();
    ASSERT_EQ(admin.control, OptionControl::AdminButtons);
    press(Point{kOptionsControlX + 20.0f, admin.y + admin.height / 2.0f});
    EXPECT_TRUE(h.sent().empty()) << "nothing leaves from the drawing";
    scene->update(make_scene_frame(*h.app, 1.0f / 60.0f));
    EXPECT_EQ(h.sent(), (std::vector<Packet>{packet::AdminGenCards{100}}));
    scene->update(make_scene_frame(*h.app, 1.0f / 60.0f));
    EXPECT_TRUE(h.sent().empty()) << "one request per press";

    press(Point{kOptionsLeft + 20.0f, 35.0f});  // "back"
    EXPECT_TRUE(is_state<app_state::Options>(h.app->get_state().app_state));
    scene->update(make_scene_frame(*h.app, 1.0f / 60.0f));
    EXPECT_TRUE(is_state<app_state::MainMenu>(h.app->get_state().app_state));
}

}  // namespace
}  // namespace quillfen
