#pragma once

#include <array>
#include <filesystem>
#include <memory>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "platform/render/gl/draw_list.h"
#include "platform/render/gl/render_settings.h"
#include "platform/window/play_layer.h"

namespace ds {

class Camera;
class Host;
class ShaderProgram;

// The 3D world of the play window, drawn under the UI: every shape the
// content gives a MeshRenderer (and every fracture's fragment) through the
// host's main camera, lit by one sun, the ambient light and the scene's
// lights, fading into fog. One instanced draw per unit shape. It only reads
// the world, after the host's frame: the game's clock and physics never
// wait on it. A screen without a camera (the menus) is left to the UI.
class WorldRenderer : public PlayLayer {
 public:
  // The scene's Lights nearest the camera that light a frame.
  static constexpr int kMaxLights = 8;

  // Reads the look from `settingsFile` (content/settings/rendering.yaml);
  // problems with it go to the host's log. Needs the window's context.
  WorldRenderer(Host& host, const std::filesystem::path& settingsFile);
  ~WorldRenderer() override;
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  void Draw(const FrameView& view) override;

  const DrawList& lastDrawn() const { return list_; }
  const RenderSettings& settings() const { return settings_; }

  // The camera's view and projection for a screen of `aspect`, from the
  // game's axes (x right, y up, z forward) to OpenGL's.
  static glm::mat4 ViewProjection(const Camera& camera, float aspect);

 private:
  struct ShapeBuffers {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLuint instances = 0;
    GLsizei indexCount = 0;
  };

  void SetUniforms(const glm::mat4& viewProjection, glm::vec3 eye);
  void DrawBatch(UnitShape shape);

  Host& host_;
  RenderSettings settings_;
  std::unique_ptr<ShaderProgram> program_;
  std::array<ShapeBuffers, kUnitShapeCount> shapes_{};
  DrawList list_;
};

}  // namespace ds
