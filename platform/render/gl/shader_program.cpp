/*
 * Compiles two shader sources and links them into one OpenGL program, which the object owns until
 * it is destroyed. An OpenGL context must be current both when it is built and when it is
 * destroyed. A destructor does not run for an object whose constructor threw, so each failing step
 * deletes what was made before it throws.
 */
#include "platform/render/gl/shader_program.h"

#include <vector>

#include "platform/window/game_window.h"

namespace ds {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // At least one zeroed character, so the text is a valid empty string when the log length is 0.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

GLuint Compile(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log has to be read before the shader is deleted, as it goes with it.
    const std::string why = InfoLog(shader, false);
    glDeleteShader(shader);
    throw WindowError((stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                      std::string(" shader does not compile: ") + why);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion here; OpenGL frees it once the program is
  // deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string why = InfoLog(program_, true);
    glDeleteProgram(program_);
    throw WindowError("shaders do not link: " + why);
  }
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(program_);
}

}  // namespace ds
