// platform: what the application core asks of the operating system that differs between
// Linux and macOS. Everything system-specific of the core lives in platform.cpp.
#pragma once

#include <filesystem>  // paths

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The absolute path of the running executable; aborts with a diagnostic when the system
// cannot tell it.
std::filesystem::path executable_path();

// The directory holding the running executable.
std::filesystem::path executable_dir();

}  // namespace quillfen
