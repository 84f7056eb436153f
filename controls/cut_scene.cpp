#include "controls/cut_scene.h"

#include "core/save_keys.h"
#include "platform/engine/clock.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"

namespace ds {

void cutScene::Describe(TypeBuilder<cutScene>& t) {
  t.Op("Skip", &cutScene::Skip);
}

// The menus may have left the game paused.
void cutScene::OnCreated() {
  host().clock().SetTimeScale(1.0f);
  if (IsOn(store(), keys::Show)) LoadNextScene();
}

void cutScene::Skip() {
  Set(store(), keys::Show, 1);
  LoadNextScene();
}

// A refused load is logged by the scene manager; the cut-scene stays.
void cutScene::LoadNextScene() {
  host().scenes().LoadScene(kNextScene);
}

}  // namespace ds
