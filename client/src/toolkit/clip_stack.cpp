#include "toolkit/clip_stack.hpp"

#include <algorithm>  // max
#include <cstdint>    // intermediate sums

#include <raylib.h>  // GetRenderHeight (before rlgl.h, which needs its types)
#include <rlgl.h>    // rlScissor and the scissor test

#include "toolkit/rl_backend.hpp"  // the stack lives in the backend
#include "toolkit/saturate.hpp"    // float-to-int conversions

namespace quillfen {

namespace {

void apply(const Rect& rect) {
    const ScissorBox box = scissor_box(rect, GetRenderHeight());
    rlScissor(box.x, box.y, box.width, box.height);
}

}  // namespace

ScissorBox scissor_box(Rect rect, int render_height) {
    const auto bottom =
        static_cast<std::int64_t>(render_height) - saturate_cast<std::int64_t>(rect.y + rect.height);
    // A negative size would make the library reject the box and keep the previous one.
    return ScissorBox{saturate_cast<int>(rect.x), saturate_cast<int>(bottom),
                      std::max(0, saturate_cast<int>(rect.width)),
                      std::max(0, saturate_cast<int>(rect.height))};
}

bool on_screen(Point screen, float x, float y) {
    return x >= 0.0f && x <= screen.x && y >= 0.0f && y <= screen.y;
}

bool within_x(const Rect& rect, float x) {
    return x >= rect.x && x <= rect.x + rect.width;
}

bool within_y(const Rect& rect, float y) {
    return y >= rect.y && y <= rect.y + rect.height;
}

void RlBackend::begin_scissor_mode(Rect rect) {
    rlDrawRenderBatchActive();
    if (scissor_stack.empty()) {
        rlEnableScissorTest();
    }
    apply(rect);
    scissor_stack.push_back(rect);
}

void RlBackend::end_scissor_mode() {
    rlDrawRenderBatchActive();
    if (!scissor_stack.empty()) {
        scissor_stack.pop_back();
    }
    if (scissor_stack.empty()) {
        rlDisableScissorTest();
    } else {
        apply(scissor_stack.back());
    }
}

const Rect* RlBackend::current_clip() const {
    return scissor_stack.empty() ? nullptr : &scissor_stack.back();
}

}  // namespace quillfen
