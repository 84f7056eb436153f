/*
 * Builds a small fight in code instead of loading a scene: player, HUD, weapons, medkit pouch and
 * mission, with enemies and ready-made Hit values on request. The helpers run from the
 * constructor's initialiser list, and each hands back a reference that the rig keeps. Their order
 * matters, because later pieces look up what earlier ones created, such as the HUD. One frame at
 * the end of the constructor lets the components start before a test acts.
 */
#include "tests/combat/combat_rig.h"

#include <stdexcept>

#include "combat/combat_types.h"
#include "core/game_play_statics.h"
#include "platform/camera/camera.h"
#include "platform/fps/mission_hooks.h"
#include "platform/physics/collider.h"
#include "platform/platform_types.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// The object is switched off at once, so components added through the returned reference arrive
// while it is inactive.
GameObject& Hidden(World& world, std::string name, GameObject* parent) {
  GameObject& object = world.CreateObject(std::move(name), parent);
  object.SetActive(false);
  return object;
}

Text& AddText(World& world, std::string name, GameObject* parent) {
  return world.CreateObject(std::move(name), parent).AddComponent<Text>();
}

// The player controller with its headshot HUD, as the mission scene wires it.
FPSPlayer& AddPlayerWithHud(World& world, GameObject& player) {
  // The medic button and the pouch's counter later find this object by the path "HUD", so it must
  // exist before either is added.
  GameObject& hud = world.CreateObject("HUD");
  GameObject& indicator = Hidden(world, "HeadShotInd", &hud);
  GameObject& panel = Hidden(world, "MedicInstPanel", &hud);
  // The hint is active itself and hidden only through its panel, while the awarded text is also
  // switched off on its own.
  GameObject& hint = world.CreateObject("MedicInstTxt", &panel);
  GameObject& awarded = Hidden(world, "MedicKitAwardedTxt", &panel);
  Text& count = AddText(world, "HeadShotCount", &panel);
  // The lambda may capture locals by reference because AddSetUp calls it before returning.
  return AddSetUp<FPSPlayer>(player, [&](FPSPlayer& p) {
    p.HeadShotInd = &indicator;
    p.HeadShotInd_LifeTime = 1.5f;
    p.MedicInstPanel = &panel;
    p.MedicInst_LifeTime = CombatRig::kPanelSeconds;
    p.HeadShotCountTxt = &count;
    p.MedicInstTxt = &hint;
    p.MedicKitAwardedTxt = &awarded;
    p.headShot_Squish = "squish";
    p.headShot_vocal = "vocal";
  });
}

HealthPickupMy& AddPouch(Host& host, int medkits, GameObject& player, Button& button) {
  // The save is written before the pouch exists, since the pouch reads it in its first frames.
  // With kNoSave the key stays absent, which is a different start from a stored 0.
  if (medkits != CombatRig::kNoSave) Set(host.store(), keys::TotalMedKits, medkits);
  World& world = host.world();
  Text& count = AddText(world, "MedicKits", world.FindByPath("HUD"));
  return AddSetUp<HealthPickupMy>(player, [&](HealthPickupMy& pouch) {
    pouch.pickupSound = "medkit";
    pouch.fullSound = "full";
    pouch.MedicKitCountTxt = &count;
    pouch.MedicUseBtn = &button;
    pouch.NormalColor = CombatRig::kNormal;
    pouch.HighlightColor = CombatRig::kHighlight;
  });
}

Button& AddMedicButton(World& world) {
  GameObject& object = world.CreateObject("MedicButton", world.FindByPath("HUD"));
  Button& button = object.AddComponent<Button>();
  button.interactable = false;
  object.AddComponent<Image>();
  return button;
}

WeaponSet& AddWeapons(World& world, GameObject& eye) {
  WeaponSet& set = world.CreateObject("Weapons", &eye).AddComponent<WeaponSet>();
  // AddGun writes to index 0, so the slots must exist first. The other two stay empty.
  set.weaponOrder.resize(3);
  return set;
}

WeaponBehaviour& AddGun(World& world, WeaponSet& set) {
  auto& gun = world.CreateObject("Gun", &set.gameObject()).AddComponent<WeaponBehaviour>();
  gun.haveWeapon = true;
  gun.damage = CombatRig::kGunDamage;
  gun.force = 3;
  set.weaponOrder[0] = &gun;
  return gun;
}

// The headshot count is the mission's, as the mission controller installs it.
void InstallHeadShotHooks(Host& host) {
  MissionHooks& hooks = host.Service<MissionHooks>();
  // Both hooks work on the counter that HeadShotCounts() reads. They hold the host by reference
  // and must not be called once it is gone.
  hooks.headShotCount = [&host] { return StaticVariables::Of(host).HeadShotCounts; };
  hooks.setHeadShotCount = [&host](int count) { StaticVariables::Of(host).HeadShotCounts = count; };
}

// This is the first helper to run after the host is built, so the types are registered before any
// component is added to the world.
GameObject& RegisteredPlayer(Host& host) {
  RegisterPlatformTypes();
  RegisterCombatTypes();
  InstallHeadShotHooks(host);
  GameObject& player = host.world().CreateObject("Player");
  player.SetTag("Player");
  player.AddComponent<CapsuleCollider>().center = {0, 1, 0};
  return player;
}

GameObject& Eye(World& world, GameObject& player) {
  GameObject& eye = world.CreateObject("Eye", &player);
  // The eye is as high as the head AddEnemy builds, so a level line along +z from here runs
  // through the head of an enemy straight ahead.
  eye.transform().SetLocalPosition({0, CombatRig::kEye, 0});
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  return eye;
}

// Never created: it only stands where hit boxes look for the mission.
GamePlay& MissionWithKillCamera(Host& host) {
  GameObject& object = Hidden(host.world(), "Mission", nullptr);
  GamePlay& mission = object.AddComponent<GamePlay>();
  // The bullet sits on the mission's object because the constructor fetches it from there with
  // GetComponent and dereferences the result unchecked.
  mission._BulletProjectile = &object.AddComponent<BulletProjectile>();
  GamePlayStatics::Of(host).instance = &mission;
  return mission;
}

}  // namespace

// C++ initialises members in the order the class declares them, not in the order of this list.
// `pouch` needs `medicButton` and the HUD made for `fps`, and `bullet` needs `mission`, so moving
// a declaration in the header can break the setup.
CombatRig::CombatRig(int medkits)
    : host(QuietOptions()),
      player(RegisteredPlayer(host)),
      fps(AddPlayerWithHud(host.world(), player)),
      weapons(AddWeapons(host.world(), Eye(host.world(), player))),
      gun(AddGun(host.world(), weapons)),
      medicButton(AddMedicButton(host.world())),
      attention(medicButton.gameObject().AddComponent<UIAnimatorStandIn>()),
      pouch(AddPouch(host, medkits, player, medicButton)),
      mission(MissionWithKillCamera(host)),
      bullet(*mission.gameObject().GetComponent<BulletProjectile>()) {
  host.Frame(1.0f / 60.0f);  // first frames: the pouch reads the save
}

Enemy CombatRig::AddEnemy(std::string name, float distance, float hitPoints) {
  World& world = host.world();
  GameObject& root = world.CreateObject(std::move(name));
  root.transform().SetPosition({0, 0, distance});
  NpcAi& ai = root.AddComponent<NpcAi>();
  ai.huntPlayer = false;
  ai.sightRange = 0.0f;  // stands still, whatever happens
  CharacterDamage& health =
      AddSetUp<CharacterDamage>(root, [&](CharacterDamage& h) { h.hitPoints = hitPoints; });
  // As the scenes build an enemy: the model (its mesh first, then the bones)
  // and the floating health bar with its fill.
  GameObject& model = world.CreateObject("Model", &root);
  world.CreateObject("Mesh", &model);
  GameObject& frame = world.CreateObject("Frame", &world.CreateObject("HealthBar", &root));
  world.CreateObject("Back", &frame);
  world.CreateObject("Fill", &frame);
  auto part = [&](std::string partName, glm::vec3 at, float multiplier, bool head) -> auto& {
    GameObject& object = world.CreateObject(std::move(partName), &model);
    object.transform().SetLocalPosition(at);
    return AddSetUp<LocationDamage>(object, [&](LocationDamage& d) {
      d.AIComponent = &ai;
      // At 2.5 the gun's 40 damage comes to 100, an enemy's default health; at 1 it stays 40.
      d.damageMultiplier = multiplier;
      if (head) d.headShot = "headshot_clip";
    });
  };
  LocationDamage& head = part("Head", {0, kEye, 0}, 2.5f, true);
  head.gameObject().AddComponent<SphereCollider>().radius = 0.15f;
  LocationDamage& body = part("Body", {0, 0.7f, 0}, 1.0f, false);
  body.gameObject().AddComponent<BoxCollider>().size = {0.6f, 1.2f, 0.4f};
  // The references are usable only while the enemy's objects exist, so a test that lets the enemy
  // be removed must not read them afterwards.
  return {root, health, head, body};
}

Hit CombatRig::PlayerShot(float damage) const {
  Hit hit;
  hit.damage = damage;
  hit.attackerPosition = player.transform().position();
  hit.attacker = &player;
  hit.fromPlayer = true;
  hit.force = gun.force;
  return hit;
}

Hit CombatRig::Blast(float damage) const {
  Hit hit;
  hit.damage = damage;
  // The blast lies 5 ahead of the player, so here the attacker and the attacker's position are two
  // different places. Unlike PlayerShot, fromPlayer is left unset.
  hit.attackerPosition = player.transform().position() + glm::vec3(0, 0, 5);
  hit.attacker = &player;  // the grenade's thrower
  hit.explosion = true;
  return hit;
}

// No attacker is named; the receiver gets only the damage and a position off to the side.
Hit CombatRig::NpcShot(float damage) const {
  Hit hit;
  hit.damage = damage;
  hit.attackerPosition = {3, 0, 3};
  return hit;
}

GameObject& CombatRig::Object(const std::string& path) {
  GameObject* object = host.world().FindByPath(path);
  // Throwing names the mistyped path in the test output, where a null dereference would just
  // crash.
  if (object == nullptr) throw std::runtime_error("no object '" + path + "'");
  return *object;
}

}  // namespace ds::testing
