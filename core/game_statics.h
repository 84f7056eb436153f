#pragma once

#include "core/game_manager_statics.h"
#include "core/game_play_statics.h"
#include "core/static_variables.h"
#include "platform/engine/host.h"

namespace ds {

// The game's "static" values. They live as long as the host that runs the game
// rather than the process, so every test and scenario starts as a fresh
// program start, and all scenes of one host share them. Reach them through
//   GameManager::Statics(host)   the GameManager fields
//   StaticVariables::Of(host)    the per-mission flags
//   GamePlayStatics::Of(host)    the mission controller's instance and LastEnemy
class GameStatics : public HostService {
 public:
  explicit GameStatics(Host& /*host*/) {}

  static GameStatics& Of(Host& host) { return host.Service<GameStatics>(); }

  GameManagerStatics gameManager;
  StaticVariables staticVariables;
  GamePlayStatics gamePlay;
};

}  // namespace ds
