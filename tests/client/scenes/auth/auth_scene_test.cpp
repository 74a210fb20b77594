// The login window: its layout, and its update removing a loading indicator without
// taking the indicator's lock twice.
#include "scenes/auth/auth_scene.hpp"

#include <gtest/gtest.h>

#include "core/app/app.hpp"
#include "scenes/auth/login_layout.hpp"
#include "startup/startup.hpp"
#include "toolkit/gui_fixture.hpp"

namespace quillfen {
namespace {

using namespace login;

// The first window is centred: (1336 - 400) / 2 = 468 and (900 - 280) / 2 = 310. The second is
// placed off-centre, so the layout must follow the rectangle it is given and not the screen.
// Inputs are inset 32 on both sides (400 - 64 = 336) and their tops lie 48 apart.
TEST(LoginLayout, InputsButtonAndErrorFollowTheDrawnWindow) {
    EXPECT_EQ(login_window_rect(Point{1336, 900}), (Rect{468, 310, 400, 280}));
    const LoginLayout l = login_layout(Rect{100, 50, 400, 280});
    EXPECT_EQ(l.inputs[0].rect, (Rect{132, 82, 336, 32}));
    EXPECT_EQ(l.inputs[1].rect.y, 130.0f);
    EXPECT_TRUE(l.inputs[1].masked) << "the key";
    EXPECT_FALSE(l.inputs[0].masked || l.inputs[2].masked);
    EXPECT_EQ(l.inputs[2].rect.y, 178.0f);
    EXPECT_EQ(l.button_y, 228.0f);
    EXPECT_EQ(l.error_at, (Point{300, 308}));
}

class AuthSceneTest : public test::GuiTest {};

TEST_F(AuthSceneTest, UpdateRemovesTheLoadingIndicator) {
    auto services = ServiceContainer::create({"quillfen"});
    register_connection_and_scenes(services);
    auto app = std::make_shared<App>(services, client_scenes(*services));
    services->register_service(app);
    app->set_loading(std::string{"Loading"}, false);
    ASSERT_TRUE(app->loader.lock()->has_value());
    // The guard taken by the check above is a temporary that ends with its statement, so the test
    // holds no lock when update takes it.
    services->get<AuthScene>()->update(
        make_scene_frame(*app, 0.016f));  // returns: no second lock of the loader
    EXPECT_FALSE(app->loader.lock()->has_value());
    // A second update finds the loader already empty and must leave it so.
    services->get<AuthScene>()->update(make_scene_frame(*app, 0.016f));
    EXPECT_FALSE(app->loader.lock()->has_value());
}

}  // namespace
}  // namespace quillfen
