/*
 * Builds GL shader programs from source text; a failed compile or link ends in a log line and a 0
 * result. LinkProgram puts the same header before both sources, and each object goes through one
 * shared check that deletes it on failure.
 */
#include "engine/render/gl_program.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/log.h"

namespace eng::render {

namespace {

// The object when its status query says it built; otherwise 0, with its log on one line.
template <class StatusOf, class LogOf, class Delete>
GLuint checked(GLuint id, GLenum status, StatusOf statusOf, LogOf logOf, Delete del, const char* what) {
    GLint ok = 0;
    statusOf(id, status, &ok);
    if (ok) return id;
    // A longer GL log is cut to 1023 characters and the terminator.
    char log[1024] = {};
    logOf(id, sizeof log, nullptr, log);
    Debug::LogError("Renderer: ", what, log);
    del(id);
    return 0;
}

GLuint compile(GLenum kind, const std::string& src) {
    GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    return checked(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "shader does not compile: ");
}

}  // namespace

const char* ShaderHeader(bool gles) { return gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n"; }

unsigned int LinkProgram(const char* header, const char* vertex, const char* fragment) {
    GLuint vs = compile(GL_VERTEX_SHADER, std::string(header) + vertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, std::string(header) + fragment);
    // Both stages are compiled before this test, so errors in both get logged; glDeleteShader
    // ignores the 0 of a failed one.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return checked(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "shaders do not link: ");
}

}  // namespace eng::render
