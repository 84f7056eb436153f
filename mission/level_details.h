#pragma once

#include <string_view>

#include "platform/engine/fields.h"
#include "platform/engine/object_ref.h"

namespace ds {

// One level of a mission scene, as the level designer fills it in.
struct Details {
  static constexpr std::string_view kTypeName = "Details";
  static void Describe(Fields<Details>& f) {
    f.Field("Rewards", &Details::Rewards)
        .Field("Enemies", &Details::Enemies)
        .Field("totalTime", &Details::totalTime)
        .Field("cutSceneInst", &Details::cutSceneInst);
  }

  int Rewards = 0;         // cash paid when the level is completed
  int Enemies = 0;         // kills that end the fighting
  float totalTime = 0.0f;  // seconds on the mission clock at start
  ObjectRef cutSceneInst;  // the intro caption, for levels with an intro
};

}  // namespace ds
