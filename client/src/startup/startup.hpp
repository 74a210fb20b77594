// startup: the client's start-up, in its fixed order on the main thread: logging, the
// service registry with every service (the connection under its own type, Outbox and
// LinkStatus; the three scene inboxes; the seven scenes; then App with its scene list),
// the window, the graphics backend with its images, typefaces and shaders, and the
// connection thread. Nothing here waits for the server. This is the one layer that knows
// every other: it wires them, and nothing below names it.
#pragma once

#include <memory>  // shared handles
#include <string>  // arguments
#include <vector>  // arguments

#include <raylib.h>  // window flags

#include "core/files/local_config.hpp"  // the window size

namespace quillfen {

class App;
class Scene;
class ServiceContainer;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr const char* kWindowTitle = "Quillfen";
// Borderless windowed, high DPI, 4x multisampling, resizable.
inline constexpr unsigned kWindowFlags =
    FLAG_BORDERLESS_WINDOWED_MODE | FLAG_WINDOW_HIGHDPI | FLAG_MSAA_4X_HINT | FLAG_WINDOW_RESIZABLE;
inline constexpr int kStartFps = 120;
// The overall volume the options screen's slider starts at.
inline constexpr float kStartVolume = 0.3f;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The process arguments as texts; one that is not UTF-8 stops the process with its
// diagnostic on standard error and in the log.
std::vector<std::string> collect_arguments(int argc, char** argv);

// Registers the connection (also as Outbox and LinkStatus), the three scene inboxes and
// the seven scenes in start-up's order.
void register_connection_and_scenes(const std::shared_ptr<ServiceContainer>& services);

// The registered scenes in App's order: main menu, match, market, gallery, inventory,
// options, login (a missing one is the registry's fatal failure).
std::vector<std::shared_ptr<Scene>> client_scenes(const ServiceContainer& services);

// Registers the connection, the inboxes and the seven scenes, then builds App with the
// scene list, registers it and runs its start-up hook.
std::shared_ptr<App> register_client_services(const std::shared_ptr<ServiceContainer>& services);

// Opens the window at the configured size (truncated) with the client's flags, no exit
// key and the 120 frames-per-second cap; the main thread becomes the drawing thread.
void open_client_window(const LocalConfig& config);

// Builds the graphics backend, loads the built-in images (their mipmap chains left to
// the frames after the first) and shaders, and sets the typefaces to be built in the
// background (a draw that needs one first builds it).
void install_client_backend(const LocalConfig& config);

// The whole start-up up to the frame loop; returns App.
std::shared_ptr<App> start_client(int argc, char** argv);

// The way out after the frame loop, in order: a window size still settling goes to "cfg",
// then the connection's threads are stopped and joined, then the typeface build's workers
// (a quit during start-up leaves some typefaces unbuilt), so that nothing sends, logs or
// reads freed memory while the process runs its exit.
void stop_client(App& app);

}  // namespace quillfen
