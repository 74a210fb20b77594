// App::render: the per-frame drawing of the application core (see core/app/app.hpp).
#include <string>  // typeface keys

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
#include "toolkit/rl_backend.hpp"

namespace quillfen {

namespace {

constexpr Color kLabelShadow{43, 42, 40, 255};
constexpr Color kLoaderBackdrop{0, 0, 0, 215};

}  // namespace

void App::render() {
    RlBackend& backend = rl();
    const GlobalState snapshot = get_state();

    if (const std::shared_ptr<Scene> scene = get_active_scene())
        scene->render();

    for (const auto& [id, label] : *labels.lock()) {
        const std::string font = "play-" + std::to_string(label.font_size);
        backend.render_text(font, label.text, kLabelShadow, label.pos.x + 4.0f, label.pos.y + 4.0f);
        backend.render_text(font, label.text, label.color, label.pos.x, label.pos.y);
    }

    for (const ParticleGroup& group : *particles.lock()) {
        for (const Particle& particle : group.particles)
            DrawRectangleRec(Rectangle{particle.pos.x, particle.pos.y, particle.size.x, particle.size.y},
                             particle.color);
    }

    for (const EffectSprite& sprite : *effects.lock()) {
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

    const auto link = services->get<LinkStatus>();
    bool cancelled = false;
    {
        auto shown = loader.lock();
        if (shown->has_value()) {
            DrawRectangleRec(Rectangle{0.0f, 0.0f, backend.screen_size.x, backend.screen_size.y},
                             kLoaderBackdrop);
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

    const std::string status = status_line_text(link->ping, *build_label.lock(), GetFPS(), is_admin.load());
    render_status_line(backend, link->connected, status);

    if (debug_window) {
        const DebugFigures figures{backend.screen_size, backend.tex_cache_size, backend.gui_layer,
                                   static_cast<float>(GetFPS()), link->ping};
        render_debug_overlay(backend, debug_overlay_lines(figures, get_state()));
    }

    {
        auto rows = leaders.lock();
        render_leaderboard_window(backend, *rows);
    }
    render_tooltip(backend, craft_items);
    if (render_warning_window(backend, snapshot.error))
        alter_state([](GlobalState& s) { s.error.reset(); });
    render_cursor(backend);
}

void App::render_wooden_table() {
    quillfen::render_wooden_table(rl());
}

}  // namespace quillfen
