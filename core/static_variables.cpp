/*
 * Clears the mission's flags in place and finds a host's own set inside its GameStatics.
 */
#include "core/static_variables.h"

#include "core/game_statics.h"

namespace ds {

void StaticVariables::Reset() {
  InRedZone = false;
  isLastEnemy = false;
  HeadShotCounts = 0;
}

StaticVariables& StaticVariables::Of(Host& host) {
  return GameStatics::Of(host).staticVariables;
}

}  // namespace ds
