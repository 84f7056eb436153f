#include "controls/my_cross_hair.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/engine/clock.h"

namespace ds {
namespace {

glm::vec3 RestOf(const ObjectRef& bar) {
  const GameObject* object = bar.Get();
  return object ? object->transform().localPosition() : glm::vec3(0.0f);
}

}  // namespace

void MyCrossHair::Describe(TypeBuilder<MyCrossHair>& t) {
  t.Field("PlayerObject", &MyCrossHair::PlayerObject)
      .Field("WeaponComponent", &MyCrossHair::WeaponComponent)
      .Field("PlayerComponent", &MyCrossHair::PlayerComponent)
      .Field("MovementComponent", &MyCrossHair::MovementComponent)
      .Field("upper", &MyCrossHair::upper)
      .Field("lower", &MyCrossHair::lower)
      .Field("right", &MyCrossHair::right)
      .Field("left", &MyCrossHair::left)
      .Field("_smoothTime", &MyCrossHair::_smoothTime)
      .Field("normalupper", &MyCrossHair::normalupper)
      .Field("normallower", &MyCrossHair::normallower)
      .Field("normalright", &MyCrossHair::normalright)
      .Field("normalLeft", &MyCrossHair::normalLeft)
      .Op("Recoil", &MyCrossHair::Recoil)
      .Op("Stable", &MyCrossHair::Stable);
}

// The rest places come first, so that a scene without its player still has
// a crosshair that settles; an unset player is reported once, here.
void MyCrossHair::OnFirstFrame() {
  normalupper = RestOf(upper);
  normallower = RestOf(lower);
  normalright = RestOf(right);
  normalLeft = RestOf(left);
  GameObject& player = *PlayerObject;
  PlayerComponent = player.GetComponent<FPSPlayer>();
  MovementComponent = player.GetComponent<MovementController>();
  weapons_ = player.GetComponentInChildren<WeaponSet>(true);
  WeaponComponent = WeaponInHand();
}

void MyCrossHair::OnPhysicsStep() {
  WeaponComponent = WeaponInHand();
  const WeaponBehaviour* weapon = WeaponComponent.Get();
  const MovementController* movement = MovementComponent.Get();
  const bool shooting = weapon && weapon->shooting;
  const bool moving = movement && (movement->moving || movement->jumping);
  if (shooting || moving) {
    Recoil();
  } else {
    Stable();
  }
}

// The player's weapons hold the one in hand; weapons given later are found
// when they come.
WeaponBehaviour* MyCrossHair::WeaponInHand() {
  if (!weapons_) {
    if (GameObject* player = PlayerObject.Get()) {
      weapons_ = player->GetComponentInChildren<WeaponSet>(true);
    }
  }
  const WeaponSet* weapons = weapons_.Get();
  return weapons ? weapons->CurrentWeapon() : nullptr;
}

// The side bars cross over: the one held in `left` spreads to the right at
// the other bar's height, and the other way round.
void MyCrossHair::Recoil() {
  Glide(upper, {0.0f, kSpreadUp, 0.0f});
  Glide(lower, {0.0f, kSpreadDown, 0.0f});
  Glide(left, {kSpreadSide, normalright.y, 0.0f});
  Glide(right, {-kSpreadSide, normalLeft.y, 0.0f});
}

void MyCrossHair::Stable() {
  Glide(upper, {0.0f, normalupper.y, 0.0f});
  Glide(lower, {0.0f, normallower.y, 0.0f});
  Glide(left, {normalLeft.x, normalLeft.y, 0.0f});
  Glide(right, {normalright.x, normalright.y, 0.0f});
}

void MyCrossHair::Glide(const ObjectRef& bar, glm::vec3 target) const {
  GameObject* object = bar.Get();
  if (!object) return;
  const float share = std::clamp(_smoothTime * time().fixedDeltaTime(), 0.0f, 1.0f);
  Transform& t = object->transform();
  t.SetLocalPosition(glm::mix(t.localPosition(), target, share));
}

}  // namespace ds
