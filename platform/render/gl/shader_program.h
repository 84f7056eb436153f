#pragma once

#include <string>

#include <epoxy/gl.h>

namespace ds {

// A linked vertex and fragment shader. Throws WindowError with the
// compiler's log when either does not build.
class ShaderProgram {
 public:
  ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace ds
