#pragma once

#include <string_view>

namespace ds {

class GameObject;

// How a scene load was asked for: at once, at the end of the frame, or in
// the background.
enum class SceneRequest { kNow, kEndOfFrame, kBackground };

// Watches what reaches the host from outside the game: a recorder of a run.
// The host calls it only while no game code runs (between frames, outside a
// tap or a scene switched at once), so what the game does in answer to an
// input is never taken for an input itself.
class HostObserver {
 public:
  virtual ~HostObserver() = default;

  // Before a frame of `realSeconds` starts, and after it has ended.
  virtual void FrameStarting(float realSeconds) = 0;
  virtual void FrameEnded() = 0;
  // Before a tap reaches the object's components, and after.
  virtual void Tapped(GameObject& object) = 0;
  virtual void TapEnded() = 0;
  // A scene load asked for from outside, by the scene's name.
  virtual void SceneRequested(std::string_view name, SceneRequest how) = 0;
};

}  // namespace ds
