#include "toolkit/main_thread.hpp"

#include <sstream>  // thread ids in the diagnostic

#include "lib/expect.hpp"

namespace quillfen {

namespace {

// Written once by start-up before any other thread exists; only read afterwards.
std::optional<std::thread::id> RL_THREAD;

std::string id_text(std::thread::id id) {
    std::ostringstream out;
    out << id;
    return out.str();
}

}  // namespace

void set_render_thread() {
    RL_THREAD = std::this_thread::get_id();
}

std::optional<std::thread::id> render_thread() {
    return RL_THREAD;
}

std::thread::id current_thread_id() {
    thread_local const std::thread::id CURRENT_THREAD_ID = std::this_thread::get_id();
    return CURRENT_THREAD_ID;
}

void check_render_thread() {
    QUILLFEN_EXPECT(RL_THREAD.has_value(), "assertion failed: RL_THREAD.is_some()");
    const auto current = current_thread_id();
    QUILLFEN_EXPECT(
        current == *RL_THREAD,
        "assertion `left == right` failed: the toolkit was reached off its thread\n  left: {}\n right: {}",
        id_text(current), id_text(*RL_THREAD));
}

}  // namespace quillfen
