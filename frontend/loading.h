#pragma once

#include <string>
#include <string_view>

#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"
#include "platform/engine/world.h"

namespace ds {

class Image;

// The loading screen. Shown, it loads `SceneName` in the background behind
// its progress bar and a top banner, and lets the new scene in only once the
// data is ready (the load at 0.9) and the bar has nearly filled (0.95). What
// fills the bar is the scene's own animation; this screen only reads it.
class Loading : public Component {
 public:
  static constexpr std::string_view kTypeName = "Loading";
  static void Describe(TypeBuilder<Loading>& t);

  void OnEnabled() override;
  void OnDisabled() override;

  // The loading sequence: waits a frame, so that whoever showed the screen
  // can still name the scene, then loads it with the switch held back.
  Sequence LoadScene();

  std::string SceneName;
  Ref<Image> filler;

  static constexpr float kDataReady = 0.9f;
  static constexpr float kBarFull = 0.95f;

 private:
  bool MayActivate(float progress) const;
  void ShowBanner(bool shown);
};

}  // namespace ds
