#pragma once

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A vehicle or prop blown apart on cue: a scene event calls `DestroyTruck`,
// which raises `onCall` and has the scene's mesh fracture break every piece
// of `FractureMeshes` into `TargetFragments` fragments that stay `life_Time`
// seconds.
class TruckDestroy : public Component {
 public:
  static constexpr std::string_view kTypeName = "TruckDestroy";
  static void Describe(TypeBuilder<TruckDestroy>& t);

  void DestroyTruck();

  SceneEvent onCall;
  int TargetFragments = 0;
  float life_Time = 0.0f;
  Array<ObjectRef> FractureMeshes;
  int TotalFractureMeshes = 0;
};

}  // namespace ds
