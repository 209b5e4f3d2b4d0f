/*
 * Compiles a vertex and a fragment shader, links them into a program and owns the result. Build
 * works on local objects and replaces the held program only once linking has succeeded, so a
 * failed rebuild leaves the earlier one usable. Failures are told through whyNot, with the
 * driver's log flattened by InfoLog.
 */
#include "engine/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the terminator and is 0 when there is no log; at least one
    // zeroed char keeps the text a valid empty string then.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string log(text.data());
    // Trailing blanks go and inner line breaks become spaces, so the log fits in a one-line
    // message.
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) {
        log.pop_back();
    }
    for (char& c : log) {
        c = c == '\n' ? ' ' : c;
    }
    return log;
}

// Returns 0 on failure, with the shader already deleted; otherwise the caller must delete it.
GLuint Compile(GLenum stage, const char* source, std::string& whyNot) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        whyNot = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& whyNot) {
    std::string why;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, why);
    if (vertex == 0) {
        whyNot = std::string("the ") + name + " vertex shader does not compile: " + why;
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, why);
    if (fragment == 0) {
        glDeleteShader(vertex);
        whyNot = std::string("the ") + name + " fragment shader does not compile: " + why;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and vanish with the program, so this
    // covers both outcomes of the link.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        whyNot = std::string("the ") + name + " shaders do not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // Uniform locations asked of the old program do not carry over and must be looked up again
    // after a rebuild.
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
    id_ = program;
    return true;
}

int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

}  // namespace engine
