#pragma once
// Compiling and linking the GL programs of the 3D renderer and the UI: both stages from full
// sources (version line and precision included), one error text naming the stage on failure.

#include <string>

namespace engine {

// A linked program, or 0 with `error` set ("vertex shader: ...", "fragment shader: ...",
// "link: ..."). Needs a current GL context.
unsigned linkShaderProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);

// The first lines of every shader: the version for desktop GL 3.3 core or for GLES 3.0 (with
// its precision defaults), so that one body compiles for both.
const char* glslPrelude(bool es);

}  // namespace engine
