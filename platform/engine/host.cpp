/*
 * Runs the game loop and owns the world, queues, scenes and services that the loop uses. A frame
 * advances the clock, then goes through component calls, physics, frame tasks, delayed calls and
 * sequences, and leaves destruction and scene switches for last. Frames and taps run inside a
 * GameScope, during which outsideObserver returns null, so the observer is told just before the
 * scope opens and after it closes.
 */
#include "platform/engine/host.h"

#include <atomic>
#include <cmath>

#include "platform/engine/scene_manager.h"

namespace ds {

// Members initialise in declaration order, so log_ exists before store_ is built with it.
Host::Host(HostOptions options)
    : random_(options.seed),
      store_(PersistentStore::InMemory(log_)),
      calls_(std::make_unique<DelayedCalls>(*this)),
      world_(std::make_unique<World>(*this)),
      sequences_(std::make_unique<SequenceRunner>(*this)),
      scenes_(std::make_unique<SceneManager>(*this, options.contentDir)) {
  log_.SetEcho(options.echoLog);
}

Host::~Host() {
  // Sequences reference their components: end them before the objects go.
  scenes_.reset();
  sequences_.reset();
  world_.reset();
  frameTasks_.clear();
  steppers_.clear();
  // A service goes before those it was made from, which it may still use.
  while (!services_.empty()) {
    OwnedService last = std::move(services_.back());
    services_.pop_back();
    // `last` is destroyed at the end of this pass, after its slot is cleared, so a lookup from its
    // destructor cannot return the dying service.
    byType_[last.index] = nullptr;
  }
}

std::size_t Host::NextServiceIndex() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Host::Frame(float realSeconds) {
  if (HostObserver* observer = outsideObserver()) observer->FrameStarting(realSeconds);
  {
    GameScope running(*this);
    RunFrame(realSeconds);
  }
  if (HostObserver* observer = outsideObserver()) observer->FrameEnded();
}

void Host::RunFrame(float realSeconds) {
  clock_.BeginFrame(realSeconds);
  world_->RunFirstFrames();
  world_->RunEarlyFrame();
  while (clock_.NextPhysicsStep()) {
    clock_.SetInPhysicsStep(true);
    world_->RunPhysicsStep();
    for (auto& step : steppers_) step();
    clock_.SetInPhysicsStep(false);
  }
  world_->RunFirstFrames();
  world_->RunFrame();
  for (std::size_t i = 0; i < frameTasks_.size(); ++i) frameTasks_[i]();
  calls_->RunDue(clock_.time());
  sequences_->RunDue();
  world_->DestroyPending();
  scenes_->EndOfFrame();
}

void Host::RunFrames(int frames, float realSeconds) {
  for (int i = 0; i < frames; ++i) Frame(realSeconds);
}

void Host::RunSeconds(double seconds, float framesPerSecond) {
  if (!(framesPerSecond > 0.0f)) return;
  // Rounds to the nearest whole frame: 0.51 seconds at 60 frames per second is 30.6, so 31 frames
  // run.
  auto frames = static_cast<long long>(std::llround(seconds * framesPerSecond));
  for (long long i = 0; i < frames; ++i) Frame(1.0f / framesPerSecond);
}

void Host::Tap(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  // Null when game code makes the tap, so such a tap is not reported.
  HostObserver* observer = outsideObserver();
  if (observer) observer->Tapped(object);
  {
    GameScope running(*this);
    TapComponents(object);
  }
  if (observer) observer->TapEnded();
}

void Host::TapComponents(GameObject& object) {
  ObjectRef alive(&object);
  for (std::size_t i = 0; i < object.componentCount() && alive; ++i) {
    Component* c = object.component(i);
    if (c->isActiveAndEnabled()) world_->Guarded(*c, "OnTapped", [c] { c->OnTapped(); });
  }
}

}  // namespace ds
