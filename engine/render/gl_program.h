// Shader programs of the GL drawing side, written once for GLES 3.0 and desktop GL 3.3: the
// header line chooses the language version.
#pragma once

namespace eng::render {

// The GLSL header of the context: "#version 300 es" with high precision, or "#version 330 core".
const char* ShaderHeader(bool gles);
// A linked program, or 0 with one log line saying why.
unsigned int LinkProgram(const char* header, const char* vertex, const char* fragment);

}  // namespace eng::render
