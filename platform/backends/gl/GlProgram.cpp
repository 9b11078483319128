/*
 * Compiles a vertex and a fragment shader, links them into a program and looks up its uniforms by
 * name. build must succeed before uniform is of use, since locations exist only in a linked
 * program. When build fails, the shaders and the program it made are deleted, and the error
 * carries the GL log of the step that failed.
 */
#include "platform/backends/gl/GlProgram.h"

#include <vector>

namespace ef {

namespace {

// The info log of a shader or program, read through the matching pair of GL queries.
template <class GetParameter, class GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    // The reported length includes the closing zero and is 0 when there is no log. The buffer
    // holds at least one zeroed char, so the result is then an empty string.
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    getLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure and writes log only then; the failed shader is already deleted.
GLuint compile(GLenum kind, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

Result<> GlProgram::build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    std::string log;
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vertex) return Error::because(std::string(name) + " vertex shader: " + log);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fragment) {
        glDeleteShader(vertex);
        return Error::because(std::string(name) + " fragment shader: " + log);
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here and goes away with the program, so
    // nothing else has to keep track of it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return Done{};
    // The log has to be read before the program is deleted.
    Error error = Error::because(std::string(name) +
                                 " link: " + infoLog(program_, glGetProgramiv, glGetProgramInfoLog));
    glDeleteProgram(program_);
    program_ = 0;
    return error;
}

// A missing uniform's -1 is cached too, so GL is asked once per name. GL ignores a glUniform call
// at location -1, so callers need not test for it.
GLint GlProgram::uniform(const std::string& name) {
    const auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, name.c_str());
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace ef
