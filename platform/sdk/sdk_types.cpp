/*
 * Adds the camera shake, mesh fracture and fill tween components to the global type registry,
 * making them known by type.
 */
#include "platform/sdk/sdk_types.h"

#include "platform/engine/type_registry.h"
#include "platform/sdk/camera_shake.h"
#include "platform/sdk/fill_tween.h"
#include "platform/sdk/mesh_fracture.h"

namespace ds {

void RegisterSdkTypes() {
  TypeRegistry::Global().Add<CameraShake>();
  TypeRegistry::Global().Add<MeshFracture>();
  TypeRegistry::Global().Add<FillTween>();
}

}  // namespace ds
