/*
 * Adds the player-side component classes to the global type registry. Each Add takes the class as
 * its template argument, so a new component of this group needs both its include and its own call
 * here.
 */
#include "platform/fps/player_types.h"

#include "platform/engine/type_registry.h"
#include "platform/fps/body_remover.h"
#include "platform/fps/camera_controller.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/health_readout.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/map_marker.h"
#include "platform/fps/movement_controller.h"
#include "platform/fps/touch_rig.h"

namespace ds {

void RegisterFrameworkPlayerTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<FPSPlayer>();
  registry.Add<MovementController>();
  registry.Add<LookController>();
  registry.Add<CameraController>();
  registry.Add<BodyRemover>();
  registry.Add<MapMarker>();
  registry.Add<TouchRig>();
  registry.Add<HealthReadout>();
}

}  // namespace ds
