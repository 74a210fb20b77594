// window_close: asks a top-level window to close the way a window manager does, with a
// WM_DELETE_WINDOW client message (there is no window manager on the test display).
#pragma once

namespace quillfen::test {

// Sends WM_DELETE_WINDOW to the X11 window; false when the display cannot be opened.
bool send_delete_window(unsigned long window);

}  // namespace quillfen::test
