// window_close: asks a top-level window to close the way a window manager does, with a
// WM_DELETE_WINDOW client message (there is no window manager on the test display).
#pragma once

#include <string>  // the display's name

namespace quillfen::test {

// Sends WM_DELETE_WINDOW to the X11 window of the display (":N"); false when the display
// cannot be opened.
bool send_delete_window(const std::string& display_name, unsigned long window);

}  // namespace quillfen::test
