// shaders: loads the nine built-in shader programs ("sdf", "outline", "select", "fade",
// "highlight", "new", "pixelart", "blur", "grayscale") into the backend, each with the
// locations of its declared uniforms and of its sampler "tex".
#pragma once

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Compiles every built-in shader into backend.shaders; a program that fails to build
// aborts with "shader {} error".
void load_shaders(RlBackend& backend);

}  // namespace quillfen
