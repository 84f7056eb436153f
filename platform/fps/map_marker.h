#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

// The map icon of a character: the marker object follows this object's
// position and heading every frame, and is shown only while the marker is
// switched on (a dead enemy's marker is switched off).
class MapMarker : public Component {
 public:
  static constexpr std::string_view kTypeName = "MapMarker";
  static void Describe(TypeBuilder<MapMarker>& t);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  ObjectRef marker;
  float height = 0.0f;  // lift above the character, so icons stay over the scenery
};

}  // namespace ds
