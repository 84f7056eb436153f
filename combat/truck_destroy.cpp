/*
 * Breaks a list of objects into fragments on request. `DestroyTruck` raises its event, then lends
 * its settings to the scene's one found MeshFracture and has it explode the pieces in turn.
 */
#include "combat/truck_destroy.h"

#include "platform/engine/debug_log.h"
#include "platform/engine/world.h"
#include "platform/sdk/mesh_fracture.h"

namespace ds {

void TruckDestroy::Describe(TypeBuilder<TruckDestroy>& t) {
  t.Field("onCall", &TruckDestroy::onCall)
      .Field("TargetFragments", &TruckDestroy::TargetFragments)
      .Field("life_Time", &TruckDestroy::life_Time)
      .Field("FractureMeshes", &TruckDestroy::FractureMeshes)
      .Field("TotalFractureMeshes", &TruckDestroy::TotalFractureMeshes)
      .Op("DestroyTruck", &TruckDestroy::DestroyTruck);
}

void TruckDestroy::DestroyTruck() {
  // Raised before the checks below, so its listeners run even when there are no pieces or no
  // MeshFracture.
  onCall.Raise();
  log().Write("Inside Blast Bomb Method");
  TotalFractureMeshes = FractureMeshes.Length();
  if (TotalFractureMeshes == 0) return;
  auto* fracture = gameObject().world().FindObjectOfType<MeshFracture>();
  if (fracture == nullptr) {
    log().Write("TruckDestroy on '" + gameObject().Path() + "': the scene has no MeshFracture");
    return;
  }
  // An unset or removed piece is skipped; the others still break.
  for (const ObjectRef& piece : FractureMeshes) {
    // These settings belong to the fracture object, not to this truck, so they must be written
    // before Explode reads them.
    fracture->targetFragmentCount = TargetFragments;
    fracture->fragmentLifetime = life_Time;
    fracture->cuttingStyle = MeshFractureStyle::Random;
    fracture->Explode(piece.Get());
  }
}

}  // namespace ds
