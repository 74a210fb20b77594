// App::render: the per-frame drawing of the application core (see core/app/app.hpp).
#include <string>   // typeface keys, the status text
#include <variant>  // the hovered thing

#include <raylib.h>  // drawing, GetFPS

#include "cards/card_faces.hpp"   // the face store
#include "cards/hover_state.hpp"  // the hovered thing
#include "core/app/app.hpp"
#include "core/link_status.hpp"
#include "core/outbox.hpp"
#include "core/overlays/cursor.hpp"
#include "core/overlays/debug_overlay.hpp"
#include "core/overlays/leaderboard_window.hpp"
#include "core/overlays/status_line.hpp"
#include "core/overlays/tooltip.hpp"
#include "core/overlays/warning_window.hpp"
#include "core/overlays/wooden_table.hpp"
#include "core/scene_frame.hpp"
#include "toolkit/color.hpp"    // ink
#include "toolkit/palette.hpp"  // colours by role
#include "toolkit/rl_backend.hpp"

namespace quillfen {

namespace {

// The alpha of one black layer that darkens as much as a black layer of alpha under with
// one of alpha over above it.
constexpr unsigned char stacked_alpha(unsigned char under, unsigned char over) {
    return static_cast<unsigned char>(255 - ((255 - under) * (255 - over) + 127) / 255);
}

// The loader's backdrop and the warning's, both full-screen, cost one pass: when the
// warning is up and everything drawn between the two goes through the backend's shade
// (the loader's icons and caption, the status line), the loader's backdrop is drawn as
// dark as both and what lies between is shaded by what the warning's would let through.
struct Backdrops {
    Color loader = palette::kBackdrop;
    float between_shade = 1.0f;
    bool warning = true;
};

Backdrops plan_backdrops(bool stacked) {
    if (!stacked)
        return Backdrops{};
    return Backdrops{Color{0, 0, 0, stacked_alpha(palette::kBackdrop.a, palette::kVeil.a)},
                     static_cast<float>(255 - palette::kVeil.a) / 255.0f, false};
}

// Title labels, each over its ink shadow.
void render_labels(App& app, RlBackend& backend) {
    const auto shown = app.labels.lock();
    for (const auto& [id, label] : *shown) {
        const std::string font = "play-" + std::to_string(label.font_size);
        backend.render_text(font, label.text, palette::kInk, label.pos.x + 4.0f, label.pos.y + 4.0f);
        backend.render_text(font, label.text, label.color, label.pos.x, label.pos.y);
    }
}

void render_particles(App& app) {
    const auto groups = app.particles.lock();
    for (const ParticleGroup& group : *groups) {
        for (const Particle& particle : group.particles)
            DrawRectangleRec(Rectangle{particle.pos.x, particle.pos.y, particle.size.x, particle.size.y},
                             particle.color);
    }
}

void render_effects(App& app, RlBackend& backend) {
    const auto sprites = app.effects.lock();
    for (const EffectSprite& sprite : *sprites) {
        if (sprite.shader)
            backend.use_shader_uniforms(sprite.shader->name, sprite.shader->uniforms);
        const Point half{sprite.size.x / 2.0f, sprite.size.y / 2.0f};
        // render_tex moves the rectangle by the origin: the sprite turns about its centre.
        backend.render_tex(backend.get_static_tex(sprite.texture),
                           Rect{sprite.pos.x, sprite.pos.y, sprite.size.x, sprite.size.y}, half, false,
                           sprite.rotation);
        if (sprite.shader)
            EndShaderMode();
    }
}

// The loading indicator over its backdrop; a click on a cancellable one ends the search.
// Returns the backdrops the frame draws; the backend's shade is left for what lies between.
Backdrops render_loader(App& app, RlBackend& backend, const GlobalState& snapshot) {
    // The cancel button, the debug overlay, the leaderboard and the tooltip draw outside
    // the shade: with any of them up the two backdrops stay two.
    const bool shade_covers_between = !app.debug_window && app.leaders.lock()->empty() &&
                                      std::holds_alternative<std::monostate>(hover_state().hovered);
    Backdrops backdrops;
    bool cancelled = false;
    {
        auto shown = app.loader.lock();
        if (!shown->has_value())
            return backdrops;
        backdrops =
            plan_backdrops(snapshot.error.has_value() && !(*shown)->cancellable && shade_covers_between);
        DrawRectangleRec(Rectangle{0.0f, 0.0f, backend.screen_size.x, backend.screen_size.y},
                         backdrops.loader);
        backend.shade = backdrops.between_shade;
        const GuiResult result = (*shown)->render();
        if ((*shown)->cancellable && result.clicked()) {
            app.services->get<Outbox>()->send(packet::GameCancelSearch{});
            app.set_main_menu();
            cancelled = true;
        }
    }
    if (cancelled)
        app.set_loaded();
    return backdrops;
}

void render_status(App& app, RlBackend& backend, const LinkStatus& link) {
    // Main thread only: the text's storage is kept from frame to frame.
    static std::string status;
    {
        const auto label = app.build_label.lock();
        write_status_line_text(status, link.ping, *label, GetFPS(), app.is_admin.load());
    }
    render_status_line(backend, link.connected, status);
}

void render_leaders(App& app, RlBackend& backend) {
    auto rows = app.leaders.lock();
    render_leaderboard_window(backend, *rows);
}

void render_debug(App& app, RlBackend& backend, const LinkStatus& link) {
    if (!app.debug_window)
        return;
    const DebugFigures figures{backend.screen_size, card_faces().cache.bytes(), backend.gui_layer,
                               static_cast<float>(GetFPS()), link.ping};
    render_debug_overlay(backend, debug_overlay_lines(figures, app.get_state()));
}

}  // namespace

void App::render() {
    RlBackend& backend = rl();
    const GlobalState snapshot = get_state();

    if (const std::shared_ptr<Scene> scene = get_active_scene())
        scene->render(make_scene_frame(*this, GetFrameTime()));
    render_labels(*this, backend);
    render_particles(*this);
    render_effects(*this, backend);

    const auto link = services->get<LinkStatus>();
    const Backdrops backdrops = render_loader(*this, backend, snapshot);
    render_status(*this, backend, *link);
    backend.shade = 1.0f;
    render_debug(*this, backend, *link);
    render_leaders(*this, backend);
    render_tooltip(backend, craft_items);
    if (render_warning_window(backend, snapshot.error, backdrops.warning))
        dismiss_warning(*snapshot.error);
    render_cursor(backend);
}

void App::render_wooden_table() {
    quillfen::render_wooden_table(rl());
}

}  // namespace quillfen
