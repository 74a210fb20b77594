// auth_scene: the login window shown when the server asks for a login: player id,
// key and name inputs and a login button; the inputs' texts live in the toolkit.
// Depends on: core/scene, services/service_container.
#pragma once

#include <memory>       // shared handles
#include <string_view>  // the service path

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class AuthScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::auth::AuthScene";

    // The scene in its initial state; looks nothing up.
    explicit AuthScene(std::shared_ptr<ServiceContainer> services);

    // Advances the scene by dt seconds.
    void update(float dt) override;
    // Draws the scene.
    void render() override;
    // True for AuthRequired.
    bool is_applied(const AppState& state) const override;

    std::shared_ptr<ServiceContainer> services;
};

}  // namespace quillfen
