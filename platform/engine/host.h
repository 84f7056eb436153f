#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/delayed_calls.h"
#include "platform/engine/host_observer.h"
#include "platform/engine/random.h"
#include "platform/engine/sequence_runner.h"
#include "platform/engine/world.h"
#include "platform/store/persistent_store.h"

namespace ds {

class SceneManager;

struct HostOptions {
  std::uint64_t seed = 1;
  std::filesystem::path contentDir;  // scenes, templates and the build list
  bool echoLog = true;               // copy debug-log lines to stderr
};

// Something the host keeps one of, made on first use: audio, the
// application, physics, the SDK layers.
class HostService {
 public:
  virtual ~HostService() = default;
};

// The engine host: the frame loop on a virtual clock, and everything a
// component reaches through it. Headless and deterministic.
class Host {
 public:
  explicit Host(HostOptions options = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Random& random() { return random_; }
  DebugLog& log() { return log_; }
  PersistentStore& store() { return *store_; }
  void SetStore(std::unique_ptr<PersistentStore> store) { store_ = std::move(store); }
  World& world() { return *world_; }
  DelayedCalls& calls() { return *calls_; }
  SequenceRunner& sequences() { return *sequences_; }
  SceneManager& scenes() { return *scenes_; }

  // Components ask for services every frame: a slot by type, not a search.
  template <class S>
  S& Service() {
    const std::size_t index = ServiceIndex<S>();
    if (index < byType_.size() && byType_[index]) return static_cast<S&>(*byType_[index]);
    auto made = std::make_unique<S>(*this);  // may make the services it needs first
    S& service = *made;
    if (index >= byType_.size()) byType_.resize(index + 1, nullptr);
    byType_[index] = &service;
    services_.push_back({index, std::move(made)});
    return service;
  }

  // Physics steps after the components' OnPhysicsStep calls (the physics
  // world simulates and reports its triggers and collisions there).
  void AddPhysicsStepper(std::function<void()> step) { steppers_.push_back(std::move(step)); }
  // Runs once a frame, after the every-frame calls and before delayed calls:
  // services that deliver results on the frame loop (adverts, web replies,
  // tweens) hook in here.
  void AddFrameTask(std::function<void()> task) { frameTasks_.push_back(std::move(task)); }

  // One frame that took `realSeconds`: first frames, early-frame calls, physics
  // steps, every-frame calls, delayed calls and sequences, then destruction
  // and scene switches.
  void Frame(float realSeconds);
  void RunFrames(int frames, float realSeconds = 1.0f / 60.0f);
  void RunSeconds(double seconds, float framesPerSecond = 60.0f);

  // A touch on an object: its live components get OnTapped.
  void Tap(GameObject& object);

  // The recorder of a run, told what comes from outside; null for none.
  void SetObserver(HostObserver* observer) { observer_ = observer; }
  // The observer while no game code runs, else null.
  HostObserver* outsideObserver() const { return gameRunning_ == 0 ? observer_ : nullptr; }
  bool gameRunning() const { return gameRunning_ > 0; }

  // Marks game code running while it lives: a frame, a tap, a scene switch.
  class GameScope {
   public:
    explicit GameScope(Host& host) : host_(host) { ++host_.gameRunning_; }
    ~GameScope() { --host_.gameRunning_; }
    GameScope(const GameScope&) = delete;
    GameScope& operator=(const GameScope&) = delete;

   private:
    Host& host_;
  };

 private:
  void RunFrame(float realSeconds);
  void TapComponents(GameObject& object);

  DebugLog log_;
  Clock clock_;
  Random random_;
  std::unique_ptr<PersistentStore> store_;
  // Each service type's slot in `byType_`, the same in every host.
  static std::size_t NextServiceIndex();
  template <class S>
  static std::size_t ServiceIndex() {
    static const std::size_t index = NextServiceIndex();
    return index;
  }
  struct OwnedService {
    std::size_t index;
    std::unique_ptr<HostService> service;
  };
  std::vector<HostService*> byType_;    // by service index; null where none is made
  std::vector<OwnedService> services_;  // in the order made, so the last made goes first
  std::vector<std::function<void()>> steppers_;
  std::vector<std::function<void()>> frameTasks_;
  std::unique_ptr<DelayedCalls> calls_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SequenceRunner> sequences_;
  std::unique_ptr<SceneManager> scenes_;
  HostObserver* observer_ = nullptr;
  int gameRunning_ = 0;
};

}  // namespace ds
