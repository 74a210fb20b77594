/*
 * Turns a notice into a moving label: make_title_label fixes the start, the target and the
 * deadline, and advance_title_label, called once a frame, then changes only the position until it
 * returns true.
 */
#include "core/overlays/title_label.hpp"

#include <cmath>  // hypot

#include "toolkit/palette.hpp"  // colours by role

namespace quillfen {

TitleLabel make_title_label(const Notice& notice, Point text_size, Point screen, bool right, UtcTime now) {
    TitleLabel label;
    label.text = notice.text;
    label.pos = {screen.x / 2.0f - text_size.x / 2.0f, screen.y / 2.0f - text_size.y / 2.0f};
    label.target = {right ? screen.x - kTitleLabelMargin : kTitleLabelMargin, kTitleLabelMargin};
    label.expires_at = now + kTitleLabelLifetime;
    label.font_size = kTitleLabelFontSize;
    label.color = notice.kind == ServerMessageType::Danger ? palette::kDanger : palette::kPositive;
    label.speed = kTitleLabelSpeed;
    return label;
}

bool advance_title_label(TitleLabel& label, UtcTime now, float dt) {
    if (now >= label.expires_at)
        return true;
    const float dx = label.target.x - label.pos.x;
    const float dy = label.target.y - label.pos.y;
    const float distance = std::hypot(dx, dy);
    if (distance <= kTitleLabelReach)
        return true;
    // The reach test above has already returned for a zero distance, so the division is defined.
    // At speed 200, dt 0.016 and distance 400, step is 0.008, a move of 3.2 pixels.
    const float step = label.speed * dt / distance;
    label.pos.x += dx * step;
    label.pos.y += dy * step;
    return false;
}

}  // namespace quillfen
