/*
 * Draws the 3D world with OpenGL, one instanced call for each unit shape in use. The constructor
 * loads the settings, builds the shader program and uploads the meshes once; Draw then collects
 * the live scene into list_, sets the uniforms and sends each batch. The index of a shape in
 * shapes_ is its UnitShape value, the same index DrawList uses. The context must be current in the
 * constructor, in Draw and in the destructor. Draw leaves depth testing and culling off for the UI
 * that follows.
 */
#include "platform/render/gl/world_renderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera/camera.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/object.h"
#include "platform/render/gl/shader_program.h"
#include "platform/render/gl/unit_meshes.h"
#include "platform/render/gl/world_shaders.h"

namespace ds {

namespace {

// These slots must agree with the attribute locations in the vertex shader. A matrix takes one
// slot for each column, so the colour cannot start before 6.
constexpr GLuint kPositionSlot = 0;
constexpr GLuint kNormalSlot = 1;
constexpr GLuint kModelSlot = 2;  // four columns: 2 to 5
constexpr GLuint kColorSlot = 6;
constexpr GLuint kDepthBiasSlot = 7;

void* Offset(std::size_t bytes) {
  return reinterpret_cast<void*>(bytes);  // NOLINT: OpenGL takes buffer offsets as pointers
}

}  // namespace

WorldRenderer::WorldRenderer(Host& host, const std::filesystem::path& settingsFile) : host_(host) {
  std::vector<LoadError> errors;
  settings_ = LoadRenderSettings(settingsFile, errors);
  // Bad settings are only logged and drawing goes on with defaults, whereas a shader that does not
  // build throws out of this constructor.
  for (const LoadError& e : errors) host_.log().Write("rendering settings: " + e.ToString());
  program_ = std::make_unique<ShaderProgram>(kWorldVertexShader, kWorldFragmentShader);
  for (std::size_t s = 0; s < kUnitShapeCount; ++s) {
    const MeshData mesh = MakeUnitMesh(static_cast<UnitShape>(s));
    ShapeBuffers& b = shapes_[s];
    b.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glGenVertexArrays(1, &b.vertexArray);
    // Bound first, because the vertex array records the attribute layouts and the index buffer set
    // up below.
    glBindVertexArray(b.vertexArray);
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPositionSlot);
    glVertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormalSlot);
    glVertexAttribPointer(kNormalSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &b.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // This buffer has no data yet. The layout below refers to the buffer and not to its contents,
    // so DrawBatch can fill it anew each frame without setting the attributes again.
    glGenBuffers(1, &b.instances);
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(kModelSlot + column);
      // Each column is a vec4 of 16 bytes, so the four start 0, 16, 32 and 48 bytes into the model
      // matrix.
      glVertexAttribPointer(kModelSlot + column, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                            Offset(offsetof(ShapeInstance, model) + column * sizeof(glm::vec4)));
      // A divisor of 1 moves on once per instance; without it the matrix would change with every
      // vertex.
      glVertexAttribDivisor(kModelSlot + column, 1);
    }
    glEnableVertexAttribArray(kColorSlot);
    glVertexAttribPointer(kColorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                          Offset(offsetof(ShapeInstance, color)));
    glVertexAttribDivisor(kColorSlot, 1);
    glEnableVertexAttribArray(kDepthBiasSlot);
    glVertexAttribPointer(kDepthBiasSlot, 1, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                          Offset(offsetof(ShapeInstance, depthBias)));
    glVertexAttribDivisor(kDepthBiasSlot, 1);
  }
  // The vertex array is released while its index buffer is still bound, so it keeps that binding.
  // Binding index buffer 0 before this would take it away.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

WorldRenderer::~WorldRenderer() {
  for (ShapeBuffers& b : shapes_) {
    glDeleteBuffers(1, &b.vertices);
    glDeleteBuffers(1, &b.indices);
    glDeleteBuffers(1, &b.instances);
    glDeleteVertexArrays(1, &b.vertexArray);
  }
}

glm::mat4 WorldRenderer::ViewProjection(const Camera& camera, float aspect) {
  const Transform& eye = camera.gameObject().transform();
  // The game looks along +z; OpenGL's camera looks along -z.
  const glm::mat4 toGl = glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f});
  // Read from right to left: move the eye to the origin, undo its rotation, then mirror z. For an
  // unrotated eye at (0, 0, -10), the world origin becomes (0, 0, 10) and then (0, 0, -10), in
  // front of OpenGL's camera.
  const glm::mat4 view = toGl * glm::mat4_cast(glm::conjugate(eye.rotation())) *
                         glm::translate(glm::mat4(1.0f), -eye.position());
  // The limits keep the projection from breaking down: a near plane of 0 becomes 0.01, a far plane
  // not beyond it becomes twice the near one, and the angle stays between 1 and 179 degrees.
  const float nearClip = std::max(camera.nearClipPlane, 0.01f);
  const float farClip = std::max(camera.farClipPlane, nearClip * 2.0f);
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  return glm::perspective(glm::radians(fov), aspect, nearClip, farClip) * view;
}

void WorldRenderer::Draw(const FrameView& view) {
  const Camera* camera = Camera::Main(host_.world());
  // With no main camera the frame is left as it is, not even cleared. The size check also keeps
  // the aspect ratio from dividing by zero.
  if (!camera || view.pixels.x <= 0 || view.pixels.y <= 0) return;
  CollectDrawList(host_.world(), settings_, list_);

  glClearColor(settings_.fogColor.x, settings_.fogColor.y, settings_.fogColor.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // At equal depth GL_LESS keeps what was drawn first, and batches go by shape, not scene order.
  // That is why flush floors need their depthBias.
  glDepthFunc(GL_LESS);
  // The mirror from the game's axes to OpenGL's turns outward faces clockwise.
  glFrontFace(GL_CW);
  // This only chooses the side to drop; DrawBatch turns culling on or off for each shape.
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Must come before SetUniforms, since glUniform calls act on the program in use.
  glUseProgram(program_->id());
  const float aspect = static_cast<float>(view.pixels.x) / static_cast<float>(view.pixels.y);
  SetUniforms(ViewProjection(*camera, aspect), camera->gameObject().transform().position());
  for (std::size_t s = 0; s < kUnitShapeCount; ++s) DrawBatch(static_cast<UnitShape>(s));

  // The UI draws next, flat and in order.
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

void WorldRenderer::SetUniforms(const glm::mat4& viewProjection, glm::vec3 eye) {
  glUniformMatrix4fv(program_->Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  glUniform3fv(program_->Uniform("uEye"), 1, glm::value_ptr(eye));
  // A zero vector cannot be normalised, so a direction of [0, 0, 0] falls back to light from
  // straight above.
  const glm::vec3 sun = glm::length(settings_.sunDirection) > 0.0f
                            ? glm::normalize(settings_.sunDirection)
                            : glm::vec3(0.0f, -1.0f, 0.0f);
  glUniform3fv(program_->Uniform("uSunDirection"), 1, glm::value_ptr(sun));
  glUniform3fv(program_->Uniform("uSunColor"), 1, glm::value_ptr(settings_.sunColor));
  glUniform3fv(program_->Uniform("uAmbient"), 1, glm::value_ptr(settings_.ambient));
  glUniform3fv(program_->Uniform("uFogColor"), 1, glm::value_ptr(settings_.fogColor));
  glUniform2f(program_->Uniform("uFogRange"), settings_.fogStart, settings_.fogEnd);
  glUniform1f(program_->Uniform("uLightRange"), std::max(settings_.lightRange, 0.01f));

  // The lights nearest the eye, when the scene has more than the shader takes.
  std::vector<PointLight>& lights = list_.lights;
  const auto nearer = [&](const PointLight& a, const PointLight& b) {
    return glm::distance(a.position, eye) < glm::distance(b.position, eye);
  };
  const auto count = static_cast<std::ptrdiff_t>(std::min<std::size_t>(lights.size(), kMaxLights));
  // Only the first count lights are put in order, nearest first; the rest follow in no set order.
  // This shuffles list_.lights in place, which does no harm as the list is collected again for the
  // next frame.
  std::partial_sort(lights.begin(), lights.begin() + count, lights.end(), nearer);
  std::array<glm::vec3, kMaxLights> positions{};
  std::array<glm::vec3, kMaxLights> colours{};
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    positions[static_cast<std::size_t>(i)] = lights[static_cast<std::size_t>(i)].position;
    colours[static_cast<std::size_t>(i)] = lights[static_cast<std::size_t>(i)].color;
  }
  glUniform1i(program_->Uniform("uLightCount"), static_cast<GLint>(count));
  // The full arrays are sent each time, with zeros past count; uLightCount says how many entries
  // hold a light.
  glUniform3fv(program_->Uniform("uLightPosition"), kMaxLights, glm::value_ptr(positions[0]));
  glUniform3fv(program_->Uniform("uLightColor"), kMaxLights, glm::value_ptr(colours[0]));
}

void WorldRenderer::DrawBatch(UnitShape shape) {
  const std::vector<ShapeInstance>& batch = list_.Of(shape);
  if (batch.empty()) return;
  const ShapeBuffers& b = shapes_[static_cast<std::size_t>(shape)];
  // A plane has one side: seen from below it still shows.
  if (shape == UnitShape::kPlane) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  glBindVertexArray(b.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, b.instances);
  // A fresh store every frame, so the driver need not wait for the last draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(ShapeInstance)),
               batch.data(), GL_STREAM_DRAW);
  // The index type must match the 16-bit indices in MeshData. The null pointer means offset 0 in
  // the index buffer that the vertex array remembers.
  glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(batch.size()));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace ds
