#pragma once

#include <string_view>

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"
#include "platform/fps/hit.h"
#include "platform/navigation/nav_places.h"

namespace ds {

class Animator;
class NavAgent;

// A scenery animal that wanders between its way-points on the navigation
// mesh, next to its navigation agent and animator: it walks to a way-point
// picked at random, rests there ("idle") for 5 to 14 whole seconds once it
// has stopped, and walks on to another (the same one may come up again). A
// player's shot makes it bolt at speed 5 to its current way-point, and every
// later leg keeps that speed.
class CamelAi : public Component, public HitReceiver, public NavPlaces {
 public:
  static constexpr std::string_view kTypeName = "CamelAi";
  static void Describe(TypeBuilder<CamelAi>& t);

  static constexpr float kRunSpeed = 5.0f;
  // Rests last a whole number of seconds from 5 to 14.
  static constexpr int kShortestRest = 5;
  static constexpr int kLongestRest = 14;

  // A shot animal bolts.
  void Run();
  // Rests `rest` seconds, then walks to a new way-point.
  Sequence NextPoint(float rest);

  void ReceiveHit(const Hit& hit) override;
  void OnFirstFrame() override;
  void OnFrame() override;
  // The way-points: the content check makes sure the animal can reach them.
  void ForEachNavPlace(const std::function<void(std::string_view field, const GameObject& place)>&
                           visit) const override;

  Array<ObjectRef> WayPoints;
  int randompoint = 0;
  Ref<Animator> anim;
  Ref<NavAgent> agent;
  bool onetime = false;

 private:
  void PickPoint();
  void HeadForPoint();
  bool Stopped() const;
  void SetGait(bool walk, bool run, bool idle);
};

}  // namespace ds
