#pragma once

#include "core/click_action_list.h"
#include "platform/engine/ref.h"

namespace ds {

class Host;

// The mission controller's statics, kept here so that core needs no mission
// code. `instance` is a weak reference to the controller of the loaded mission
// scene, empty once it is destroyed; the mission code stores itself there when
// it is created and casts on the way out:
//   auto* controller = dynamic_cast<GamePlay*>(GamePlayStatics::Of(host).instance.Get());
// `LastEnemy` runs once, 4.5 seconds after the kill target is reached.
struct GamePlayStatics {
  Ref<Component> instance;
  ClickActionList LastEnemy{"LastEnemy"};

  static GamePlayStatics& Of(Host& host);
};

}  // namespace ds
