/*
 * Brings the client up and shuts it down. start_client collects the arguments, registers the
 * services and the App, opens the window at the configured size, installs the drawing backend and
 * only then lets the network listen. The order matters: the scenes are fetched from the container
 * after they are registered, and the window's size comes from the App. The service container is
 * the state these steps share.
 */
#include "startup/startup.hpp"

#include <cstdio>  // the argument diagnostic on standard error

#include <raylib.h>  // window

#include "core/app/app.hpp"
#include "core/link_status.hpp"
#include "core/outbox.hpp"
#include "core/scene_inboxes.hpp"
#include "lib/expect.hpp"
#include "lib/fatal.hpp"
#include "lib/log.hpp"
#include "lib/utf8.hpp"  // arguments
#include "match/pvp_scene.hpp"
#include "network/network_manager.hpp"
#include "scenes/auth/auth_scene.hpp"
#include "scenes/inventory/inventory_scene.hpp"
#include "scenes/main_menu/main_menu_scene.hpp"
#include "scenes/market/market_scene.hpp"
#include "scenes/options/options_scene.hpp"
#include "scenes/wiki/wiki_scene.hpp"
#include "services/service_container.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/input_latch.hpp"
#include "toolkit/main_thread.hpp"
#include "toolkit/raylib_log.hpp"
#include "toolkit/rl_backend.hpp"
#include "toolkit/shaders.hpp"

namespace quillfen {

namespace {

constexpr std::string_view kTarget = "client::renderer";

template <typename T>
void register_new(const std::shared_ptr<ServiceContainer>& services) {
    services->register_service(std::make_shared<T>(services));
}

}  // namespace

std::vector<std::string> collect_arguments(int argc, char** argv) {
    std::vector<std::string> args;
    // The program's own name is argument 0 and is checked too, so the number in the message is the
    // index in argv: a bad argv[2] is reported as "Argument 2".
    for (int i = 0; i < argc; ++i) {
        std::string arg{argv[i]};
        if (!valid_utf8(arg)) {
            // Before the window opens, the terminal is where whoever started us looks.
            const std::string message = fmt::format("Argument {} is not valid UTF-8", i);
            std::fprintf(stderr, "%s\n", message.c_str());
            fatal("client::app", "{}", message);
        }
        args.push_back(std::move(arg));
    }
    return args;
}

void register_connection_and_scenes(const std::shared_ptr<ServiceContainer>& services) {
    // One NetworkManager is registered under three types, so code that asks for Outbox or
    // LinkStatus reaches the same connection as code that asks for the manager itself.
    const auto network = std::make_shared<NetworkManager>(services);
    services->register_service(network);
    services->register_service<Outbox>(network);
    services->register_service<LinkStatus>(network);
    services->register_service(std::make_shared<MatchInbox>());
    services->register_service(std::make_shared<MarketInbox>());
    services->register_service(std::make_shared<InventoryInbox>());
    register_new<MainMenuScene>(services);
    register_new<MarketScene>(services);
    register_new<OptionsScene>(services);
    register_new<InventoryScene>(services);
    register_new<AuthScene>(services);
    register_new<PvpScene>(services);
    register_new<WikiScene>(services);
}

// Each scene listed here must already be registered. A new scene needs a line both here and in
// register_connection_and_scenes.
std::vector<std::shared_ptr<Scene>> client_scenes(const ServiceContainer& services) {
    return {services.get<MainMenuScene>(), services.get<PvpScene>(),       services.get<MarketScene>(),
            services.get<WikiScene>(),     services.get<InventoryScene>(), services.get<OptionsScene>(),
            services.get<AuthScene>()};
}

std::shared_ptr<App> register_client_services(const std::shared_ptr<ServiceContainer>& services) {
    register_connection_and_scenes(services);
    // The scenes are built before the App exists, so their constructors cannot look it up; it is
    // registered before its startup runs.
    auto app = std::make_shared<App>(services, client_scenes(*services));
    services->register_service(app);
    app->startup();
    return app;
}

void open_client_window(const LocalConfig& config) {
    set_render_thread();
    SetMouseScale(1.0f, 1.0f);
    // raylib reads these flags while it creates the window, so they must be set before InitWindow.
    SetConfigFlags(kWindowFlags);
    // The log is routed before the window is created, so that a failure in InitWindow can be
    // quoted by the check below.
    route_raylib_log();
    InitWindow(static_cast<int>(config.window.x), static_cast<int>(config.window.y), kWindowTitle);
    QUILLFEN_EXPECT(IsWindowReady(), "assertion failed: IsWindowReady(): {}", last_raylib_warning());
    latch_window_input();
    // raylib treats Escape as a request to close the window unless the exit key is cleared; the
    // scenes use that key themselves, as the gallery does to return to the menu.
    SetExitKey(KEY_NULL);
    SetTargetFPS(kStartFps);
    log::trace(kTarget, "Window init done");
}

void install_client_backend(const LocalConfig& config) {
    RlBackend& backend = rl_install(config.window);
    // This is the rate already given to SetTargetFPS, so the backend's value and raylib's start
    // out equal.
    backend.target_fps = kStartFps;
    backend.gui_slider_set("options_volume", false, kStartVolume);
    // The first frame draws its images at their own size and needs one or two typefaces:
    // the mipmap chains and the typefaces it does not draw are left to the frames after.
    backend.load_minimum_tex(MipmapChain::Later);
    backend.font_build = std::make_shared<FontBuild>();
    load_shaders(backend);
}

std::shared_ptr<App> start_client(int argc, char** argv) {
    log::setup();
    const auto services = ServiceContainer::create(collect_arguments(argc, argv));
    std::shared_ptr<App> app = register_client_services(services);
    // The configuration comes from the App, which is why the services are registered before there
    // is a window.
    const LocalConfig config = app->get_local_config();
    open_client_window(config);
    install_client_backend(config);
    services->get<NetworkManager>()->listen();
    HideCursor();
    return app;
}

// The window's size is saved first, then the network is stopped, and the font workers are ended
// last.
void stop_client(App& app) {
    app.save_window_size();
    app.services->get<NetworkManager>()->stop();
    // The typefaces still being built are not needed any more: stop the workers and join
    // them before the process releases what they read.
    rl().font_build.reset();
}

}  // namespace quillfen
