#pragma once

#include <string>

#include "platform/engine/scene_event.h"
#include "platform/engine/world.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/local_mediation_ads.h"

namespace ds::testing {

// A small component for scenario tests: a field of the common kinds, an
// event, and operations with and without arguments.
class Gauge : public Component {
 public:
  static constexpr std::string_view kTypeName = "Gauge";
  static void Describe(TypeBuilder<Gauge>& t) {
    t.Field("count", &Gauge::count)
        .Field("speed", &Gauge::speed)
        .Field("label", &Gauge::label)
        .Field("offset", &Gauge::offset)
        .Field("target", &Gauge::target)
        .Field("onBump", &Gauge::onBump)
        .Op("Bump", &Gauge::Bump)
        .Op("Add", &Gauge::Add)
        .Op("Hide", &Gauge::Hide)
        .Op("Report", &Gauge::Report)
        .Op("FillLater", &Gauge::FillLater)
        .Op("UseTarget", &Gauge::UseTarget)
        .Op("SayWhere", &Gauge::SayWhere)
        .Op("Roll", &Gauge::Roll)
        .Op("Say", &Gauge::Say)
        .Op("StartAds", &Gauge::StartAds)
        .Op("WatchVideo", &Gauge::WatchVideo);
  }

  int count = 0;
  float speed = 0.0f;
  std::string label;
  glm::vec3 offset{0.0f};
  ObjectRef target;
  SceneEvent onBump;

  void Bump() {
    ++count;
    onBump.Raise();
  }
  void Add(int n) { count += n; }
  void Hide(GameObject* o) { o->SetActive(false); }
  void Report(std::string text) { host().Service<Analytics>().ReportEvent(text); }
  // One game second later, so it stalls while the time scale is 0.
  Sequence FillLater() {
    co_await WaitSeconds(1.0);
    count = 100;
    log().Write("filled " + label);
  }
  void UseTarget() { log().Write("target is " + target->name()); }
  void SayWhere() {
    glm::vec3 p = transform().position();
    log().Write("at " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) + " " +
                std::to_string(int(p.z)));
  }
  void Roll() { log().Write("rolled " + std::to_string(random().Range(0, 1'000'000))); }
  void Say(std::string text) { log().Write(text); }
  // Starts the local mediation SDK and logs how each rewarded video ends. The
  // handlers hold the host's log, which outlives every advert the SDK plays.
  void StartAds() {
    LocalMediationAds& ads = host().Service<LocalMediationAds>();
    DebugLog& out = log();
    ads.RewardedVideoAdRewardedEvent.Subscribe(
        [&out](const AdPlacement&) { out.Write("video rewarded"); });
    ads.RewardedVideoAdClosedEvent.Subscribe([&out] { out.Write("video closed"); });
    ads.RewardedVideoAdShowFailedEvent.Subscribe(
        [&out](const AdError& e) { out.Write("video failed " + std::to_string(e.code)); });
    ads.Init("scenario-key");
  }
  void WatchVideo() { host().Service<LocalMediationAds>().ShowRewardedVideo(); }
  void OnTapped() override { store().AddInt("taps", 1); }
};

}  // namespace ds::testing
