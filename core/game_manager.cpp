/*
 * Keeps its object alive across scene loads from creation on, and gives access to values stored in
 * GameStatics.
 */
#include "core/game_manager.h"

#include "core/game_statics.h"

namespace ds {

void GameManager::Describe(TypeBuilder<GameManager>& /*t*/) {}

GameManagerStatics& GameManager::Statics(Host& host) {
  return GameStatics::Of(host).gameManager;
}

void GameManager::OnCreated() {
  host().world().SurviveSceneLoads(gameObject());
}

}  // namespace ds
