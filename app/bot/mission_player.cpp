#include "app/bot/mission_player.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "app/bot/enemy_group.h"
#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/fps/weapon_pickup.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace ds::bot {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
constexpr float kWaypointReach = 0.5f;
constexpr float kBlockerReach = 3.0f;
constexpr std::string_view kBreakableTag = "Fracturable";
constexpr int kReachCheckFrames = 30;
constexpr float kPickupRange = 12.0f;
// How far off an enemy in sight is fought even past the kill target: a
// sniper shoots from well beyond the range the bot closes in to.
constexpr float kThreatRange = 2.0f * MissionPlayer::kFightRange;
constexpr int kPickupTryFrames = 8 * kFramesPerSecond;
constexpr int kStuckFrames = kFramesPerSecond;
constexpr float kStuckMove = 0.5f;
constexpr int kButtonLookFrames = 6;
constexpr float kArrowCosine = 0.94f;  // within 20 degrees of the arrow
constexpr int kWaypointSearchFrames = 30;
constexpr int kForgetReachedFrames = 5 * kFramesPerSecond;
constexpr int kThrowPauseFrames = 6 * kFramesPerSecond;
constexpr float kGroupRadius = 4.0f;
constexpr std::size_t kGroupSize = 3;
constexpr float kThrowNear = 6.0f;
constexpr float kThrowFar = 20.0f;

// The buttons that stand between the player and the fight, tapped as they
// show: the objective's start, intros' and cut-scenes' skips, the grenade
// tutorial's panel, a pause left open.
constexpr std::array<std::string_view, MissionPlayer::kGoOnButtonCount> kGoOnButtons{
    "Dialogs/Objective/Start", "Dialogs/GrenadeTutorial/OK", "Hud/SkipIntro",
    "Hud/CutSceneBorder/Skip", "Dialogs/Pause/Resume",       "Intros/Anim0/Skip",
    "Intros/Anim1/Skip",       "Intros/Anim2/Skip",          "Intros/Anim3/Skip",
    "Intros/Anim4/Skip",       "Intros/Anim5/Skip",          "Intros/Anim6/Skip",
    "Intros/Anim7/Skip",       "Intros/Anim8/Skip",          "Intros/Anim9/Skip",
    "Dialogs/RateUs/Later"};

}  // namespace

std::string_view OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kCleared:
      return "cleared";
    case Outcome::kFailed:
      return "failed";
    case Outcome::kTimeOver:
      return "time over";
    case Outcome::kStuck:
      return "stuck";
    case Outcome::kNotReached:
      return "not reached";
  }
  return "?";
}

MissionPlayer::MissionPlayer(PlayerView& view)
    : view_(view),
      touch_(view.host()),
      turner_(view.host()),
      walker_(view.host()),
      spotter_(view.host()) {
  waypoints_.reserve(16);
  reached_.reserve(16);
  groundPositions_.reserve(32);
}

std::optional<Outcome> MissionPlayer::OutcomeShown() const {
  if (view_.IsShown("Dialogs/LevelComplete") || view_.IsShown("Dialogs/GameComplete")) {
    return Outcome::kCleared;
  }
  if (view_.IsShown("Dialogs/TimeOver")) return Outcome::kTimeOver;
  for (std::string_view failed :
       {"Dialogs/LevelFailed", "Dialogs/NoGrenadeKill", "Dialogs/NoGrenadeLeft"}) {
    if (view_.IsShown(failed)) return Outcome::kFailed;
  }
  return std::nullopt;
}

bool MissionPlayer::TapThrough() {
  for (std::size_t i = 0; i < kGoOnButtons.size(); ++i) {
    // A button that stays on screen (a skip kept in the HUD) is tapped
    // again only after a second.
    if (frame_ < nextTapFrame_[i] || !view_.Tappable(kGoOnButtons[i])) continue;
    view_.Tap(kGoOnButtons[i]);
    nextTapFrame_[i] = frame_ + kFramesPerSecond;
    return true;
  }
  return false;
}

MissionPlayer::Hud MissionPlayer::ReadHud() const {
  Hud hud;
  if (const std::optional<std::string> kills = view_.TextOf("Hud/Kills")) {
    hud.kills = LeadingNumber(*kills);
    hud.killTarget = NumberAfterSlash(*kills);
  }
  // Intros, cut-scenes and the grenade tutorial hide the fire control.
  const GameObject* fire = view_.host().world().FindByPath("Hud/Controls/Fire");
  hud.controls = !fire || fire->activeInHierarchy();
  return hud;
}

void MissionPlayer::CountHeadshots() {
  const bool shown = view_.IsShown("Hud/HeadShot");
  if (shown && !headshotShown_) ++headshotEdges_;
  headshotShown_ = shown;
}

MissionResult MissionPlayer::Play() {
  Host& host = view_.host();
  const double start = host.clock().time();
  MissionResult result;
  target_.reset();
  headshotEdges_ = 0;
  headshotShown_ = false;
  nextThrowFrame_ = 0;
  nextTapFrame_.fill(0);
  nextReachCheck_ = 0;
  forgetReachedFrame_ = 0;
  pickupSearch_ = 0;
  pickups_.clear();
  leftPickups_.clear();
  pickupGoal_ = ObjectRef();
  anchorFrame_ = 0;
  detour_ = ObjectRef();
  reached_.clear();
  walker_.Forget();
  for (frame_ = 0; frame_ < kLongestMission * kFramesPerSecond; ++frame_) {
    if (const std::optional<Outcome> outcome = OutcomeShown()) {
      result.outcome = *outcome;
      break;
    }
    const Hud hud = ReadHud();
    result.kills = hud.kills.value_or(result.kills);
    // The buttons between the player and the fight are looked for ten times
    // a second, as fast as a player reacts.
    if (frame_ % kButtonLookFrames != 0 || !TapThrough()) Act(hud);
    host.RunFrames(1);
    CountHeadshots();
  }
  LetGo();
  if (frame_ >= kLongestMission * kFramesPerSecond) result.note = "no outcome after 600 s";
  result.gameSeconds = host.clock().time() - start;
  result.headshots = view_.NumberOf("Hud/HeadShotCount").value_or(headshotEdges_);
  if (const std::optional<std::string> kills = view_.TextOf("Hud/Kills")) {
    result.kills = LeadingNumber(*kills).value_or(result.kills);
  }
  return result;
}

void MissionPlayer::LetGo() {
  walker_.Stop();
  turner_.Still();
  if (fireHeld_) touch_.Release("Fire");
  fireHeld_ = false;
}

void MissionPlayer::Act(const Hud& hud) {
  GameObject* player = player_.Get();
  if (!player || !player->activeInHierarchy()) {
    player = view_.host().world().FindWithTag("Player");
    player_ = ObjectRef(player);
  }
  const Camera* camera = Camera::Main(view_.host().world());
  if (!player || !camera) return LetGo();
  const glm::vec3 eye = camera->transform().position();
  spotter_.Look(eye, player);
  Heal();
  const bool tutorial = !hud.controls && view_.IsShown("Hud/Controls/Grenade");
  if (tutorial) {
    walker_.Stop();
    ThrowIntoGroup(*camera, true);
    return;
  }
  if (!hud.controls) return LetGo();
  // Past the kill target only an enemy in sight and in range is fought (it
  // shoots back); the rest are left for the way to the goal.
  const bool killsMet = hud.kills && hud.killTarget && *hud.kills >= *hud.killTarget;
  const bool threatened = std::ranges::any_of(spotter_.sightings(), [](const Sighting& s) {
    return s.inSight && s.distance <= kThreatRange;
  });
  if (!threatened && TakePickup(*player, *camera)) return;
  if ((!killsMet || threatened) && Fight(*player, *camera)) return;
  FollowWaypoints(*player, *camera);
}

bool MissionPlayer::Fight(GameObject& player, const Camera& camera) {
  const std::vector<Sighting>& sightings = spotter_.sightings();
  // The index of the last frame's target among this frame's live enemies.
  std::optional<std::size_t> current;
  for (std::size_t i = 0; i < spotter_.enemies().size(); ++i) {
    if (targetRoot_ && spotter_.enemies()[i].root == targetRoot_) current = i;
  }
  target_ = chooser_.Choose(sightings, current);
  if (!target_) {
    targetRoot_ = ObjectRef();
    return false;
  }
  const EnemySpotter::Enemy& enemy = spotter_.enemies()[*target_];
  if (!(enemy.root == targetRoot_)) walker_.Forget();
  targetRoot_ = enemy.root;
  if (ThrowIntoGroup(camera, false)) return true;

  const glm::vec3 eye = camera.transform().position();
  glm::vec3 aim{0.0f};
  const bool clear = spotter_.ClearShot(*target_, eye, &player, &aim);
  const glm::vec3 feet = player.transform().position();
  const glm::vec3 at = enemy.root->transform().position();
  if (clear && sightings[*target_].distance <= kFightRange) {
    walker_.Stop();
    turner_.Towards(aim);
    FireIfOnTarget(camera, player);
    return true;
  }
  if (fireHeld_) touch_.Release("Fire");
  fireHeld_ = false;
  if (!clear) {
    WalkTo(player, camera, at);
    return true;
  }
  walker_.Step(feet, at, camera.transform().forward());
  turner_.Towards(aim);
  return true;
}

void MissionPlayer::FireIfOnTarget(const Camera& camera, const GameObject& player) {
  const auto hit = view_.host().Service<PhysicsWorld>().Raycast(
      camera.transform().position(), camera.transform().forward(), kFightRange * 2.0f,
      kDefaultRaycastLayers, QueryTriggers::Ignore, &player);
  const bool onTarget = hit && hit->collider && spotter_.OwnerOf(hit->collider->gameObject());
  PressFire(onTarget);
}

void MissionPlayer::FireIfOn(const Camera& camera, const GameObject& player,
                             const GameObject& thing) {
  const auto hit = view_.host().Service<PhysicsWorld>().Raycast(
      camera.transform().position(), camera.transform().forward(), kBlockerReach * 2.0f,
      kDefaultRaycastLayers, QueryTriggers::Ignore, &player);
  bool onIt = false;
  for (const GameObject* at = hit && hit->collider ? &hit->collider->gameObject() : nullptr; at;
       at = at->parent()) {
    onIt = onIt || at == &thing;
  }
  PressFire(onIt);
}

// A press each other frame: single-shot guns fire on the press, and the game
// reloads an empty gun at the next press.
void MissionPlayer::PressFire(bool onTarget) {
  if (onTarget && !fireHeld_) {
    touch_.Hold("Fire");
    fireHeld_ = true;
  } else if (fireHeld_) {
    touch_.Release("Fire");
    fireHeld_ = false;
  }
}

bool MissionPlayer::ThrowIntoGroup(const Camera& camera, bool tutorial) {
  if (frame_ < nextThrowFrame_) return tutorial;
  if (!tutorial && view_.NumberOf("Hud/Grenades").value_or(0) <= 0) return false;
  const std::vector<EnemySpotter::Enemy>& enemies = spotter_.enemies();
  if (enemies.size() < (tutorial ? 1 : kGroupSize)) return tutorial;
  groundPositions_.clear();
  for (const EnemySpotter::Enemy& e : enemies)
    groundPositions_.push_back(e.root->transform().position());
  const EnemyGroup group = DensestGroup(groundPositions_, kGroupRadius);
  const glm::vec3 centre = group.centre;
  const float distance = glm::length(Flat(centre - camera.transform().position()));
  if (!tutorial && (group.size < kGroupSize || distance < kThrowNear || distance > kThrowFar)) {
    return false;
  }
  // Face the group at the horizon; the throw's arc carries it there. A view
  // that does not turn (the tutorial may hold it) throws as it stands.
  if (turner_.Towards(centre, true) > 2.0f && ++framesAiming_ < kFramesPerSecond) return true;
  framesAiming_ = 0;
  turner_.Still();
  if (fireHeld_) touch_.Release("Fire");
  fireHeld_ = false;
  if (tutorial) view_.Tap("Hud/Controls/Grenade");
  touch_.Press("Throw Grenade", kFrameSeconds);
  nextThrowFrame_ = frame_ + kThrowPauseFrames;
  return true;
}

void MissionPlayer::FollowWaypoints(GameObject& player, const Camera& camera) {
  if (fireHeld_) touch_.Release("Fire");
  fireHeld_ = false;
  if (waypointSearch_-- <= 0) {
    waypointSearch_ = kWaypointSearchFrames;
    waypoints_.clear();
    for (GameObject* marker : view_.host().world().FindAllWithTag("waypoint")) {
      waypoints_.emplace_back(marker);
    }
  }
  const glm::vec3 feet = player.transform().position();
  // The HUD's guidance arrow, where the level has one, points at the next
  // marker of its chain: markers it does not point at wait their turn.
  const GameObject* arrow = player.Find("Arrow");
  const bool guided = arrow && arrow->activeInHierarchy();
  const glm::vec2 pointed = guided ? Flat(arrow->transform().forward()) : glm::vec2(0.0f);
  GameObject* goal = nullptr;
  float best = 0.0f;
  for (int pass = 0; pass < 2 && !goal; ++pass) {
    for (const ObjectRef& marker : waypoints_) {
      GameObject* m = marker.Get();
      if (!m || !m->activeInHierarchy()) continue;
      if (std::find(reached_.begin(), reached_.end(), marker) != reached_.end()) continue;
      const glm::vec2 way = Flat(m->transform().position() - feet);
      const float d = glm::length(way);
      if (pass == 0 && guided && d > kWaypointReach &&
          glm::dot(way / d, glm::normalize(pointed)) < kArrowCosine) {
        continue;
      }
      if (!goal || d < best) goal = m, best = d;
    }
  }
  // Every marker stood on and the mission goes on: those still shown are
  // walked to again (a hostage left behind, a volume to enter once more).
  if (!goal && !reached_.empty() && frame_ >= forgetReachedFrame_) {
    reached_.clear();
    forgetReachedFrame_ = frame_ + kForgetReachedFrames;
  }
  if (!goal) {
    walker_.Stop();
    turner_.Still();
    return;
  }
  if (best < kWaypointReach) {
    reached_.emplace_back(goal);
    touch_.Press("Use", kFrameSeconds);
    return;
  }
  WalkTo(player, camera, goal->transform().position());
}

void MissionPlayer::WalkTo(GameObject& player, const Camera& camera, glm::vec3 goal) {
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 feet = player.transform().position();
  // A goal the paths do not reach lies behind something to break: the
  // breakable thing nearest to it is the way.
  if (frame_ >= nextReachCheck_) {
    nextReachCheck_ = frame_ + kReachCheckFrames;
    detour_ = ObjectRef();
    if (!walker_.Reaches(feet, goal)) {
      float best = 0.0f;
      for (GameObject* thing : view_.host().world().FindAllWithTag(kBreakableTag)) {
        const float d = glm::length(thing->transform().position() - goal);
        if (!detour_ || d < best) detour_ = ObjectRef(thing), best = d;
      }
    }
  }
  if (const GameObject* through = detour_.Get(); through && through->activeInHierarchy()) {
    goal = through->transform().position();
  }
  const std::optional<glm::vec3> heading = walker_.Step(feet, goal, camera.transform().forward());
  if (!heading) return;
  const glm::vec3 level = *heading + glm::vec3(0.0f, eye.y - feet.y, 0.0f);
  // Held up a second on the way: what stands ahead is shot at, as a player
  // tries a door that will not open.
  if (glm::length(Flat(feet - anchor_)) > kStuckMove) {
    anchor_ = feet;
    anchorFrame_ = frame_;
  }
  const bool stuck = frame_ - anchorFrame_ > kStuckFrames;
  if (BreakWhatBlocks(player, camera, level, stuck)) return;
  turner_.Towards(level, true);
}

// A door or barricade across the way is shot to pieces, as a player does.
bool MissionPlayer::BreakWhatBlocks(const GameObject& player, const Camera& camera,
                                    glm::vec3 heading, bool stuck) {
  const glm::vec3 eye = camera.transform().position();
  glm::vec3 ahead = heading - eye;
  ahead.y = 0.0f;
  if (glm::length(ahead) < 1e-3f) return false;
  PhysicsWorld& physics = view_.host().Service<PhysicsWorld>();
  const auto hit = physics.Raycast(eye, glm::normalize(ahead), kBlockerReach, kDefaultRaycastLayers,
                                   QueryTriggers::Ignore, &player);
  const GameObject* blocker = hit && hit->collider ? &hit->collider->gameObject() : nullptr;
  const GameObject* hitObject = blocker;
  while (blocker && !blocker->CompareTag(kBreakableTag)) blocker = blocker->parent();
  if (!blocker && stuck) blocker = hitObject;
  if (!blocker) return false;
  walker_.Stop();
  turner_.Towards(hit->point);
  FireIfOn(camera, player, *blocker);
  return true;
}

// A gun lying near (an enemy's dropped rifle) is walked over, as a player
// takes the ammunition; one that stays where it lies after a few seconds of
// trying is left.
bool MissionPlayer::TakePickup(GameObject& player, const Camera& camera) {
  if (pickupSearch_-- <= 0) {
    pickupSearch_ = kWaypointSearchFrames;
    pickups_.clear();
    for (WeaponPickup* gun : view_.host().world().FindObjectsOfType<WeaponPickup>()) {
      if (!gun->taken && std::find(leftPickups_.begin(), leftPickups_.end(),
                                   ObjectRef(&gun->gameObject())) == leftPickups_.end()) {
        pickups_.emplace_back(&gun->gameObject());
      }
    }
  }
  const glm::vec3 feet = player.transform().position();
  GameObject* nearest = nullptr;
  float best = kPickupRange;
  for (const ObjectRef& gun : pickups_) {
    GameObject* g = gun.Get();
    if (!g || !g->activeInHierarchy()) continue;
    const float d = glm::length(Flat(g->transform().position() - feet));
    if (d < best) nearest = g, best = d;
  }
  if (!nearest) return false;
  if (!(ObjectRef(nearest) == pickupGoal_)) {
    pickupGoal_ = ObjectRef(nearest);
    pickupUntil_ = frame_ + kPickupTryFrames;
  }
  if (frame_ > pickupUntil_) {
    leftPickups_.push_back(pickupGoal_);
    pickupSearch_ = 0;
    return false;
  }
  if (fireHeld_) touch_.Release("Fire");
  fireHeld_ = false;
  WalkTo(player, camera, nearest->transform().position());
  return true;
}

void MissionPlayer::Heal() {
  const std::optional<float> health = view_.FillOf("Hud/HealthBar");
  if (health && *health < kLowHealth && view_.Tappable("Hud/Medic")) view_.Tap("Hud/Medic");
}

}  // namespace ds::bot
