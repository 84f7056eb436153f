#pragma once

#include "platform/engine/component.h"
#include "platform/engine/sequence.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A two-stage explosion effect: each time it is shown, its first child (the
// second stage) appears `Time` seconds of game time later.
class ParticleExplosionTime : public Component {
 public:
  static constexpr std::string_view kTypeName = "ParticleExplosionTime";
  static void Describe(TypeBuilder<ParticleExplosionTime>& t);

  void OnEnabled() override;
  Sequence ShowSecondStage();

  float Time = 2.0f;
};

}  // namespace ds
