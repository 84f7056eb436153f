#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"
#include "platform/fps/hit.h"

namespace ds {

class MissionHooks;
class Text;

// The player: hit points and armour, death, healing, bullet time, the red
// zone and the HUD pieces the game's components reach through it (headshot
// indicator, medic panel, crosshair, hit marker, reticle colour).
class FPSPlayer : public Component, public HitReceiver {
 public:
  static constexpr std::string_view kTypeName = "FPSPlayer";
  static void Describe(TypeBuilder<FPSPlayer>& t);

  // Damage and healing.
  void ReceiveHit(const Hit& hit) override;
  void ApplyDamage(float damage);
  void HealPlayer(float healAmt, bool isHungryThirsty);
  bool isDead() const { return hitPoints < kDeathHitPoints; }
  // Armour still on top of the pre-armour hit points.
  float armorLeft() const;

  // Bullet time: eases the global time scale to bulletTimeSpeed for
  // `duration` seconds of game time, then back to 1.
  Sequence ActivateBulletTime(float duration);
  void StartBulletTime(float duration);
  bool bulletTimeActive() const { return bulletTimeActive_; }

  // Headshot indicator and medic panel: shown, then hidden after their
  // lifetimes by the DeActivate operations.
  void ShowHeadShotInd();
  void ShowMedicInstPanel();
  void DeActivateHeadShotInd();
  void DeActivateMedicInstPanel();

  // The crosshair and hit marker together (the kill camera hides both).
  void ShowCrosshair(bool shown);

  // The zoom control is held (aiming). Only a flag: the weapon owns the
  // camera's field of view.
  bool zoomed() const { return zoomed_; }

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisabled() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  float hitPoints = 100.0f;
  float maximumHitPoints = 100.0f;
  float armorAmount = 50.0f;
  float preArmorHitPoints = 100.0f;  // hit points before the armour was added
  bool invulnerable = false;
  bool restarting = false;  // the scene is reloading: inputs are ignored
  Color reticleColor;

  ObjectRef crosshair;
  ObjectRef hitMarker;
  ObjectRef waveDisplay;    // shown only in the wave game type
  ObjectRef warmupDisplay;  // likewise
  Ref<Text> healthText;     // the HUD's health number
  Color normalHealthColor;

  // Death: the fade object is shown, and the mission fails again once the
  // fade has run for deathFadeTime seconds of game time.
  ObjectRef deathFade;
  float deathFadeTime = 2.0f;
  std::string dieSound;

  bool allowBulletTime = true;
  float bulletTimeSpeed = 0.35f;
  std::string enterBulletTimeSound;
  std::string exitBulletTimeSound;
  float bulletTimeDuration = 3.0f;  // game seconds of the bullet-time control's slow motion

  // The use control reaches this far from the main camera for an object
  // tagged "Usable", and calls its components' "Use" operations.
  float useReach = 2.5f;

  ObjectRef HeadShotInd;
  float HeadShotInd_LifeTime = 1.5f;
  ObjectRef MedicInstPanel;
  float MedicInst_LifeTime = 3.0f;
  Ref<Text> HeadShotCountTxt;
  ObjectRef MedicInstTxt;
  ObjectRef MedicKitAwardedTxt;
  std::string headShot_Squish;
  std::string headShot_vocal;

  // Below this the player is dead and the mission fails.
  static constexpr float kDeathHitPoints = 2.0f;
  static constexpr float kBulletTimeEaseRate = 3.0f;  // time-scale units per game second
  static constexpr std::string_view kUsableTag = "Usable";

 private:
  void ReadControls();
  bool CanAct() const;
  void UseInReach();
  void Die();
  Sequence DeathFade();
  void ShowHealth();
  void EaseTimeScale();
  void FollowTimeScale(float scale);
  void StopFollowingTimeScale();
  void PlaySound(const std::string& clip);
  MissionHooks& hooks() const;

  bool bulletTimeActive_ = false;
  bool enterSoundPlayed_ = false;
  bool exitSoundPending_ = false;
  bool followingTimeScale_ = false;
  bool zoomed_ = false;
  bool useSpent_ = false;  // this hold of the use control has used something
  float normalFixedStep_ = 0.02f;
};

}  // namespace ds
