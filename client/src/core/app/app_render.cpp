// App::render: the per-frame drawing of the application core (see core/app/app.hpp).
#include <string>   // typeface keys, the status text
#include <variant>  // the hovered thing

#include <raylib.h>  // drawing, GetFPS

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
#include "toolkit/color.hpp"  // ink
#include "toolkit/rl_backend.hpp"

namespace quillfen {

namespace {

constexpr Color kLoaderBackdrop{0, 0, 0, 215};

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
    Color loader = kLoaderBackdrop;
    float between_shade = 1.0f;
    bool warning = true;
};

Backdrops plan_backdrops(bool stacked) {
    if (!stacked)
        return Backdrops{};
    return Backdrops{Color{0, 0, 0, stacked_alpha(kLoaderBackdrop.a, kWarningBackdrop.a)},
                     static_cast<float>(255 - kWarningBackdrop.a) / 255.0f, false};
}

}  // namespace

void App::render() {
    RlBackend& backend = rl();
    const GlobalState snapshot = get_state();

    if (const std::shared_ptr<Scene> scene = get_active_scene())
        scene->render();

    {
        const auto shown_labels = labels.lock();
        for (const auto& [id, label] : *shown_labels) {
            const std::string font = "play-" + std::to_string(label.font_size);
            backend.render_text(font, label.text, kInk, label.pos.x + 4.0f, label.pos.y + 4.0f);
            backend.render_text(font, label.text, label.color, label.pos.x, label.pos.y);
        }
    }

    {
        const auto groups = particles.lock();
        for (const ParticleGroup& group : *groups) {
            for (const Particle& particle : group.particles)
                DrawRectangleRec(Rectangle{particle.pos.x, particle.pos.y, particle.size.x, particle.size.y},
                                 particle.color);
        }
    }

    {
        const auto sprites = effects.lock();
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

    const auto link = services->get<LinkStatus>();
    bool cancelled = false;
    // The cancel button, the debug overlay, the leaderboard and the tooltip draw outside
    // the shade: with any of them up the two backdrops stay two.
    const bool shade_covers_between =
        !debug_window && leaders.lock()->empty() && std::holds_alternative<std::monostate>(backend.hovered);
    Backdrops backdrops;
    {
        auto shown = loader.lock();
        if (shown->has_value()) {
            backdrops =
                plan_backdrops(snapshot.error.has_value() && !(*shown)->cancellable && shade_covers_between);
            DrawRectangleRec(Rectangle{0.0f, 0.0f, backend.screen_size.x, backend.screen_size.y},
                             backdrops.loader);
            backend.shade = backdrops.between_shade;
            const GuiResult result = (*shown)->render();
            if ((*shown)->cancellable && result.clicked()) {
                services->get<Outbox>()->send(packet::GameCancelSearch{});
                set_main_menu();
                cancelled = true;
            }
        }
    }
    if (cancelled)
        set_loaded();

    // Main thread only: the text's storage is kept from frame to frame.
    static std::string status;
    {
        const auto label = build_label.lock();
        write_status_line_text(status, link->ping, *label, GetFPS(), is_admin.load());
    }
    render_status_line(backend, link->connected, status);
    backend.shade = 1.0f;

    if (debug_window) {
        const DebugFigures figures{backend.screen_size, backend.card_textures.bytes(), backend.gui_layer,
                                   static_cast<float>(GetFPS()), link->ping};
        render_debug_overlay(backend, debug_overlay_lines(figures, get_state()));
    }

    {
        auto rows = leaders.lock();
        render_leaderboard_window(backend, *rows);
    }
    render_tooltip(backend, craft_items);
    if (render_warning_window(backend, snapshot.error, backdrops.warning))
        dismiss_warning(*snapshot.error);
    render_cursor(backend);
}

void App::render_wooden_table() {
    quillfen::render_wooden_table(rl());
}

}  // namespace quillfen
