// main_thread: the rule that only the thread which owns the graphics library reaches the
// toolkit. Start-up marks its own thread before it creates the window; every access to
// the backend runs the guard, which aborts the process on any other thread.
#pragma once

#include <optional>  // the owner may not be set yet
#include <thread>    // thread ids

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Marks the calling thread as the owner of the graphics library (start-up, once).
void set_render_thread();

// The owning thread's id, when start-up has set it.
std::optional<std::thread::id> render_thread();

// The calling thread's id, cached per thread on first use.
std::thread::id current_thread_id();

// Aborts with a diagnostic unless the owner is set and is the calling thread.
void check_render_thread();

}  // namespace quillfen
