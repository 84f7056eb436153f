/*
 * Forwards to the host's GameStatics, so callers share one instance.
 */
#include "core/game_play_statics.h"

#include "core/game_statics.h"

namespace ds {

GamePlayStatics& GamePlayStatics::Of(Host& host) {
  return GameStatics::Of(host).gamePlay;
}

}  // namespace ds
