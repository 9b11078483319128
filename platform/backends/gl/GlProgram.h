#pragma once
// A linked GLSL 3.30 program with a cache of uniform locations.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/backends/gl/GlApi.h"
#include "platform/core/Result.h"

namespace ef {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; an error holds the compiler's log, prefixed with `name`.
    Result<> build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    void use() const { glUseProgram(program_); }
    // -1 when the program has no such uniform (or the compiler dropped it as unused).
    GLint uniform(const std::string& name);
    GLuint id() const { return program_; }

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace ef
