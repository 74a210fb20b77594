// auth_scene: the login window shown while the server asks for a login: player id, key
// (shown masked) and name inputs, a login button and the server's last error under it.
// A login with all three filled sends HandshakeRequest and pops the window up again; the
// server's answer is handled by the connection's dispatch. The inputs' texts and the
// window live in the toolkit. Main thread only: App drives update and render.
// Depends on: core/scene, services/service_container, scenes/login/login_layout.
#pragma once

#include <memory>       // shared handles
#include <string_view>  // the service path

#include "core/scene.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class AuthScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::auth::AuthScene";

    // The scene; it holds no state of its own and looks nothing up.
    explicit AuthScene(std::shared_ptr<ServiceContainer> services);

    // Removes App's loading indicator when one is shown, so it never covers the window.
    void update(float dt) override;
    // Dims the screen, draws the window and sends the login when it is pressed.
    void render() override;
    // True for AuthRequired.
    bool is_applied(const AppState& state) const override;

    std::shared_ptr<ServiceContainer> services;
};

}  // namespace quillfen
