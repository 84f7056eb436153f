#pragma once

#include <string>

#include "platform/camera/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

// One weapon of the player's weapon set: a gun, a melee weapon (a swing delay
// above 0) or the grenade (`isGrenade`, whose ammunition is the carried
// count). Only the current weapon's object is active, so only it reads the
// input record.
class WeaponBehaviour : public Component {
 public:
  static constexpr std::string_view kTypeName = "WeaponBehaviour";
  static void Describe(TypeBuilder<WeaponBehaviour>& t);

  bool haveWeapon = false;   // owned
  int bulletsPerClip = 10;   // magazine size
  int bulletsToReload = 10;  // rounds loaded by one reload
  int bulletsLeft = 10;      // rounds in the magazine
  int ammo = 30;             // reserve rounds; the carried count for the grenade
  int maxAmmo = 999;
  int force = 2;  // push on a ragdoll
  float damage = 25.0f;
  float fireRate = 0.15f;  // seconds between shots
  float range = 100.0f;
  float reloadTime = 1.5f;
  bool semiAuto = false;         // one shot per press instead of while held
  bool fireModeSwitch = false;   // the fire-mode control toggles `semiAuto`
  float meleeSwingDelay = 0.0f;  // above 0: a melee weapon whose strike lands this late
  float meleeRange = 1.5f;
  bool meleeActive = false;  // a swing is under way
  bool shooting = false;     // a shot fired and the gun not yet ready for the next
  bool reloading = false;
  float hitMarkerTime = 0.1f;
  ObjectRef weaponObj;     // the model shown in the player's hands
  ObjectRef hitMarker;     // shown briefly when a shot lands on something that takes hits
  ObjectRef flashlight;    // a light on the weapon, toggled by the flashlight control
  Ref<Camera> shotCamera;  // the camera shots leave from; the main camera when unset
  std::string fireSound, reloadSound, emptySound;

  float zoomFov = 0.0f;  // the aiming camera's field of view while zoomed; 0: no zoom
  bool zoomed = false;

  bool isGrenade = false;
  float throwSpeed = 12.0f;
  float fuseTime = 3.0f;
  float explosionRadius = 6.0f;

  // One shot (or swing, or throw) now if the weapon is ready; true if it went.
  bool Fire();
  Sequence Reload();
  // Throws one grenade; the weapon set also calls this for off-hand throws.
  bool ThrowGrenade();
  // A melee strike with this weapon, `meleeSwingDelay` after the swing starts.
  bool Melee();
  void HideHitMarker();
  bool CanFire() const;
  // The grenade counts as owned while any are carried.
  bool Owned() const { return haveWeapon || (isGrenade && ammo > 0); }
  void SetZoom(bool zoom);
  // Automatic <-> semi-automatic, only on weapons with `fireModeSwitch`.
  void ToggleFireMode();
  void ToggleFlashlight();

  void OnFrame() override;
  void OnDisabled() override;

 private:
  bool Shoot();
  Sequence Swing();
  void Strike(float reach);
  void ShowHitMarker();
  Transform* Aim() const;
  GameObject& Owner() const;
  void Play(const std::string& clip) const;

  double nextFireTime_ = 0.0;
  float unzoomedFov_ = 0.0f;
};

}  // namespace ds
