#include "platform/navigation/navigation_world.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/physics/physics_world.h"

namespace ds {

namespace {

constexpr int kMaxAgents = 256;
constexpr int kMaxCorners = 64;
// An agent within this of the end of its path has arrived, whatever its
// stopping distance: the crowd slows to the end and would creep forever.
constexpr float kArrival = 0.05f;
// An agent near the end of its path that has come no nearer than this for
// this long is held up there.
constexpr float kProgress = 0.02f;
constexpr float kHeldUp = 0.5f;
// A destination moved less than this keeps the path already planned: a
// chaser re-aims at a walking player every frame.
constexpr float kRetarget = 0.1f;
// How far from the mesh a destination may be and still be taken to the
// nearest point on it.
constexpr float kFarReach = 50.0f;

glm::vec3 Vec(const float* v) {
  return {v[0], v[1], v[2]};
}

std::string Where(glm::vec3 p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

dtCrowdAgentParams Params(const NavAgent& agent, bool walking, const NavigationSettings& settings) {
  dtCrowdAgentParams p{};
  p.radius = settings.agentRadius;
  p.height = settings.agentHeight;
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = std::max(agent.speed, 0.0f);
  p.collisionQueryRange = settings.agentRadius * 6.0f;
  p.pathOptimizationRange = settings.agentRadius * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  // Steering round the others is for walkers: a standing agent (a guard, a
  // shooter) only keeps its distance.
  if (walking) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2.0f;
  return p;
}

}  // namespace

void NavigationWorld::CrowdDeleter::operator()(dtCrowd* crowd) const {
  dtFreeCrowd(crowd);
}

NavigationWorld::NavigationWorld(Host& host) : host_(host), physics_(host.Service<PhysicsWorld>()) {
  std::vector<LoadError> errors;
  settings_ = NavigationSettings::ReadContent(host.scenes().contentDir(), errors);
  for (const LoadError& e : errors) host.log().Write("Navigation settings: " + e.ToString());
  host.AddFrameTask([this] { Frame(); });
}

NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::SetSettings(const NavigationSettings& settings) {
  settings_ = settings;
  dirty_ = true;
}

const NavMesh& NavigationWorld::Mesh() {
  Refresh();
  return mesh_;
}

void NavigationWorld::Refresh() {
  const std::uint64_t changes = physics_.colliderChanges();
  if (!dirty_ && changes == seenChanges_) return;
  seenChanges_ = changes;
  const std::uint64_t key = StaticGeometryKey(host_.world());
  if (!dirty_ && key == builtKey_) return;
  dirty_ = false;
  builtKey_ = key;
  Rebuild();
}

void NavigationWorld::Rebuild() {
  for (NavAgent* agent : agents_) Unplace(*agent);
  crowd_.reset();
  const NavGeometry geometry = CollectStaticGeometry(host_.world());
  colliders_ = geometry.colliders;
  const std::vector<unsigned char>* kept = meshes_.Find(geometry, settings_);
  if (!kept && !baking_) {
    if (std::optional<std::vector<unsigned char>> data = baked_.Find(geometry, settings_)) {
      kept = meshes_.Keep(geometry, settings_, std::move(*data));
    }
  }
  if (kept && mesh_.Load(*kept, settings_)) {
    // A retry, another mission on the same level, or a level the build
    // baked: its mesh as built then.
  } else if (std::vector<unsigned char> built; mesh_.Build(geometry, settings_, &built)) {
    if (baking_) Bake(geometry, built);
    meshes_.Keep(geometry, settings_, std::move(built));
  } else if (!geometry.empty()) {
    host_.log().Write("Navigation mesh does not build: " + mesh_.error() +
                      "; agents walk in straight lines");
  }
  if (!mesh_.detourMesh()) return;
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(kMaxAgents, settings_.agentRadius, mesh_.detourMesh())) {
    crowd_.reset();
    host_.log().Write("Navigation crowd does not start; agents walk in straight lines");
    return;
  }
  // The cheapest sampling that still steers round a neighbour: a level's
  // every enemy walks through here each frame.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 1;
  avoid.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
}

void NavigationWorld::ReadBakedFrom(std::filesystem::path folder) {
  baked_ = BakedNavMeshes(std::move(folder));
  baking_ = false;
}

void NavigationWorld::BakeInto(std::filesystem::path folder) {
  baked_ = BakedNavMeshes(std::move(folder));
  baking_ = true;
}

void NavigationWorld::Bake(const NavGeometry& geometry, const std::vector<unsigned char>& data) {
  std::string why;
  if (baked_.Write(geometry, settings_, data, why)) {
    ++bakedCount_;
  } else if (bakeError_.empty()) {
    bakeError_ = why;
  }
}

void NavigationWorld::Join(NavAgent& agent) {
  if (agent.navigation_) return;
  agent.navigation_ = this;
  agents_.push_back(&agent);
}

void NavigationWorld::Leave(NavAgent& agent) {
  if (agent.navigation_ != this) return;
  Unplace(agent);
  agent.navigation_ = nullptr;
  std::erase(agents_, &agent);
}

bool NavigationWorld::Place(NavAgent& agent) {
  if (!crowd_) return false;
  const glm::vec3 at = agent.transform().position();
  const std::optional<NavPoint> onMesh = mesh_.Nearest(at);
  if (!onMesh) {
    if (!agent.offMeshReported_) {
      agent.offMeshReported_ = true;
      host_.log().Write("Navigation: " + agent.gameObject().Path() + " at " + Where(at) +
                        " is off the navigation mesh; it walks in a straight line");
    }
    return false;
  }
  const dtCrowdAgentParams params = Params(agent, agent.steering_, settings_);
  const int index = crowd_->addAgent(&onMesh->position.x, &params);
  if (index < 0) {
    if (!agent.offMeshReported_) {
      agent.offMeshReported_ = true;
      host_.log().Write("Navigation: the crowd is full; " + agent.gameObject().Path() +
                        " walks in a straight line");
    }
    return false;
  }
  agent.crowdIndex_ = index;
  agent.baseOffset_ = at.y - onMesh->position.y;
  agent.placedAt_ = at;
  agent.speedGiven_ = params.maxSpeed;
  agent.accelerationGiven_ = params.maxAcceleration;
  agent.avoidingGiven_ = agent.steering_;
  agent.offMeshReported_ = false;
  agent.remainingFrame_ = -1;
  return true;
}

void NavigationWorld::Unplace(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.steering_ = false;
}

void NavigationWorld::Sync(NavAgent& agent) {
  const glm::vec3 at = agent.transform().position();
  if (agent.onMesh() && glm::distance(at, agent.placedAt_) > 1e-3f) {
    Unplace(agent);  // moved by something else (a warp, a spawner): start again there
  }
  if (!agent.onMesh() && !Place(agent)) return;
  Steer(agent);
  const float speed = std::max(agent.speed, 0.0f);
  const float acceleration = std::max(agent.acceleration, 0.0f);
  if (speed != agent.speedGiven_ || acceleration != agent.accelerationGiven_ ||
      agent.steering_ != agent.avoidingGiven_) {
    const dtCrowdAgentParams params = Params(agent, agent.steering_, settings_);
    crowd_->updateAgentParameters(agent.crowdIndex_, &params);
    agent.speedGiven_ = speed;
    agent.accelerationGiven_ = acceleration;
    agent.avoidingGiven_ = agent.steering_;
  }
}

void NavigationWorld::Steer(NavAgent& agent) {
  if (!agent.onMesh()) return;
  agent.remainingFrame_ = -1;
  if (!agent.hasPath_ || agent.isStopped) {
    if (agent.steering_) Halt(agent);
    return;
  }
  if (agent.steering_ && glm::distance(agent.destination_, agent.steeredTo_) < kRetarget) return;
  std::optional<NavPoint> target = mesh_.Nearest(agent.destination_);
  if (!target) target = mesh_.Nearest(agent.destination_, glm::vec3(kFarReach));
  if (!target) {
    // Nowhere near the mesh: there is no nearer point to walk to.
    Halt(agent);
    agent.Arrive(glm::distance(agent.transform().position(), agent.destination_));
    return;
  }
  crowd_->requestMoveTarget(agent.crowdIndex_, target->polygon, &target->position.x);
  agent.closestLeft_ = std::numeric_limits<float>::max();
  agent.heldUpFor_ = 0.0f;
  agent.steering_ = true;
  agent.steeredTo_ = agent.destination_;
}

void NavigationWorld::Halt(NavAgent& agent) {
  crowd_->resetMoveTarget(agent.crowdIndex_);
  dtCrowdAgent* crowdAgent = crowd_->getEditableAgent(agent.crowdIndex_);
  for (float* v : {crowdAgent->vel, crowdAgent->dvel, crowdAgent->nvel}) v[0] = v[1] = v[2] = 0.0f;
  agent.steering_ = false;
  agent.velocity_ = glm::vec3(0.0f);
}

std::optional<float> NavigationWorld::RemainingOnPath(const NavAgent& agent) const {
  if (!crowd_ || !agent.onMesh() || !agent.steering_) return std::nullopt;
  const dtCrowdAgent* crowdAgent = crowd_->getAgent(agent.crowdIndex_);
  if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID) return std::nullopt;
  const std::int64_t frame = host_.clock().frameCount();
  if (agent.remainingFrame_ == frame) return agent.remainingCached_;
  const dtPathCorridor& corridor = crowdAgent->corridor;
  float corners[kMaxCorners * 3];
  int count = 0;
  mesh_.query()->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                  corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                  kMaxCorners);
  float total = 0.0f;
  for (int i = 1; i < count; ++i)
    total += glm::distance(Vec(&corners[(i - 1) * 3]), Vec(&corners[i * 3]));
  if (count == kMaxCorners)
    total += glm::distance(Vec(&corners[(count - 1) * 3]), Vec(corridor.getTarget()));
  agent.remainingCached_ = total;
  agent.remainingFrame_ = frame;
  return total;
}

void NavigationWorld::Frame() {
  if (agents_.empty()) return;  // menus never build a mesh
  Refresh();
  const std::vector<NavAgent*> agents = agents_;
  for (NavAgent* agent : agents) Sync(*agent);
  if (!crowd_) return;
  const float dt = host_.clock().deltaTime();
  if (dt <= 0.0f) {
    for (NavAgent* agent : agents) {
      if (agent->onMesh()) agent->velocity_ = glm::vec3(0.0f);
    }
    return;
  }
  crowd_->update(dt, nullptr);
  for (NavAgent* agent : agents) {
    if (agent->onMesh()) WriteBack(*agent, dt);
  }
}

void NavigationWorld::WriteBack(NavAgent& agent, float dt) {
  const dtCrowdAgent* crowdAgent = crowd_->getAgent(agent.crowdIndex_);
  const glm::vec3 at = Vec(crowdAgent->npos) + glm::vec3(0.0f, agent.baseOffset_, 0.0f);
  // What it really moved: against a wall the crowd still wants to go on.
  agent.velocity_ = (at - agent.placedAt_) / dt;
  agent.transform().SetPosition(at);
  agent.placedAt_ = at;
  agent.remainingFrame_ = -1;
  const glm::vec3 heading(agent.velocity_.x, 0.0f, agent.velocity_.z);
  if (agent.updateRotation && glm::length(heading) > 0.1f) agent.transform().LookAt(at + heading);
  if (!agent.steering_) return;
  if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    Halt(agent);  // no path at all: it stays where it is
    agent.Arrive(glm::distance(agent.transform().position(), agent.destination_));
    return;
  }
  const float stopAt = std::max(agent.stoppingDistance, kArrival);
  // An end against a wall cannot be reached: the crowd keeps agents a radius
  // off the mesh's edge. An agent held up that near the end has arrived.
  const float stalledWithin = stopAt + 2.0f * settings_.agentRadius;
  // The straight line is never longer than the path: only measure the path near the end.
  const float straight =
      glm::distance(Vec(crowdAgent->npos), Vec(crowdAgent->corridor.getTarget()));
  if (straight > std::max(stopAt, stalledWithin)) return;
  const std::optional<float> left = RemainingOnPath(agent);
  if (!left) return;
  if (*left < agent.closestLeft_ - kProgress) {
    agent.closestLeft_ = *left;
    agent.heldUpFor_ = 0.0f;
  } else {
    agent.heldUpFor_ += dt;
  }
  const bool stalled = *left <= stalledWithin && agent.heldUpFor_ >= kHeldUp;
  if (*left <= stopAt || stalled) {
    Halt(agent);
    agent.Arrive(std::min(*left, std::max(agent.stoppingDistance, 0.0f)));
  }
}

}  // namespace ds
