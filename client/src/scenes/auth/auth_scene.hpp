// auth_scene: the login window shown while the server asks for a login: player id, key
// (shown masked) and name inputs, a login button and the server's last error under it.
// A login pressed with all three filled is noted by the drawing; the next update sends
// HandshakeRequest and pops the window up again. The server's answer is handled by the
// connection's dispatch. The inputs' texts and the window live in the toolkit. Main
// thread only: App drives update and render.
#pragma once

#include <memory>       // shared handles
#include <optional>     // a login pressed
#include <string_view>  // the service path

#include "core/scene.hpp"
#include "messages/handshake_message.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class AuthScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::auth::AuthScene";

    // The scene; it looks nothing up.
    explicit AuthScene(std::shared_ptr<ServiceContainer> services);

    // Removes App's loading indicator when one is shown, so it never covers the window;
    // sends a login the last drawing saw pressed and closes the window.
    void update(const SceneFrame& frame) override;
    // Dims the screen, draws the window and notes a login pressed with all three filled.
    void render(const SceneFrame& frame) override;
    // True for AuthRequired.
    bool is_applied(const AppState& state) const override;
    // What the last drawing noted and no update took is void once the scene is left.
    void on_leave() override;

    std::shared_ptr<ServiceContainer> services;

  private:
    // The login pressed in the last drawing (main thread only).
    std::optional<HandshakeMessage> login_;
};

}  // namespace quillfen
