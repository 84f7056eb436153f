/*
 * Provides a component that content and scenario files can drive by name, with results a test can
 * observe. Describe ties the strings used in those files to the members, and most operations leave
 * a trace in the debug log, the store or one of the host's services. Advert callbacks write to the
 * log through references to it and not through the gauge. The direct SDK's listener is the
 * exception in lifetime: it is stored inside the component and has to be withdrawn when the
 * component is destroyed.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/world.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/local_direct_ads.h"
#include "platform/sdk/local_mediation_ads.h"

namespace ds::testing {

// A small component for scenario tests: a field of the common kinds, an
// event, and operations with and without arguments.
class Gauge : public Component {
 public:
  static constexpr std::string_view kTypeName = "Gauge";
  // The strings are what content files write, so changing one breaks those files, while renaming a
  // member only needs its pointer changed here.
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
        .Op("WatchVideo", &Gauge::WatchVideo)
        .Op("PauseAudio", &Gauge::PauseAudio)
        .Op("ListenToDirectAds", &Gauge::ListenToDirectAds)
        .Op("GiveConsent", &Gauge::GiveConsent);
  }

  int count = 0;
  float speed = 0.0f;
  std::string label;
  glm::vec3 offset{0.0f};
  ObjectRef target;
  SceneEvent onBump;

  // The count goes up before the event is raised, so a handler that reads it sees the new value.
  void Bump() {
    ++count;
    onBump.Raise();
  }
  void Add(int n) { count += n; }
  // The argument must name an object, as it is used without a null test.
  void Hide(GameObject* o) { o->SetActive(false); }
  void Report(std::string text) { host().Service<Analytics>().ReportEvent(text); }
  // One game second later, so it stalls while the time scale is 0.
  Sequence FillLater() {
    co_await WaitSeconds(1.0);
    // Overwrites whatever Bump or Add did during the wait. The label is also read only now, so a
    // change made in that second shows in the log.
    count = 100;
    log().Write("filled " + label);
  }
  // Follows the reference at the time of the call, so target has to be set by then.
  void UseTarget() { log().Write("target is " + target->name()); }
  void SayWhere() {
    glm::vec3 p = transform().position();
    // The casts cut toward zero: (1.9, -0.5, 3.0) is logged as "at 1 0 3".
    log().Write("at " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) + " " +
                std::to_string(int(p.z)));
  }
  // The range is wide so that two rolls are unlikely to agree by chance.
  void Roll() { log().Write("rolled " + std::to_string(random().Range(0, 1'000'000))); }
  void Say(std::string text) { log().Write(text); }
  // Starts the local mediation SDK and logs how each rewarded video ends. The
  // handlers hold the host's log, which outlives every advert the SDK plays.
  void StartAds() {
    LocalMediationAds& ads = host().Service<LocalMediationAds>();
    DebugLog& out = log();
    // The handlers are attached before Init, so nothing raised from then on is missed. Each call
    // of StartAds subscribes another set.
    ads.RewardedVideoAdRewardedEvent.Subscribe(
        [&out](const AdPlacement&) { out.Write("video rewarded"); });
    ads.RewardedVideoAdClosedEvent.Subscribe([&out] { out.Write("video closed"); });
    ads.RewardedVideoAdShowFailedEvent.Subscribe(
        [&out](const AdError& e) { out.Write("video failed " + std::to_string(e.code)); });
    ads.Init("scenario-key");
  }
  void WatchVideo() { host().Service<LocalMediationAds>().ShowRewardedVideo(); }
  void PauseAudio() { host().Service<AudioSystem>().SetPaused(true); }
  // Logs what the direct SDK tells its listeners, until the gauge goes.
  void ListenToDirectAds() {
    // Constructed in place because the reference member of DirectLog rules out assignment. The SDK
    // is given this very object, so it must stay put while registered.
    direct_.emplace(log());
    host().Service<LocalDirectAds>().AddListener(*direct_);
  }
  void GiveConsent(std::string consent) {
    host().Service<LocalDirectAds>().SetMetaData(AdMetaData("gdpr").Set("consent", consent));
  }
  // Counts in the store under one fixed key, so all gauges that share a store add to the same
  // number.
  void OnTapped() override { store().AddInt("taps", 1); }
  void OnDestroyed() override {
    // Empty unless ListenToDirectAds has run. The removal must happen here, before the member's
    // storage goes away with the gauge.
    if (direct_) host().Service<LocalDirectAds>().RemoveListener(*direct_);
  }

 private:
  struct DirectLog : DirectAdsListener {
    explicit DirectLog(DebugLog& out) : out(out) {}
    void OnDirectAdsReady(const std::string& id) override { out.Write("direct ready " + id); }
    void OnDirectAdsDidError(const std::string& message) override {
      out.Write("direct error " + message);
    }
    void OnDirectAdsDidStart(const std::string& id) override { out.Write("direct start " + id); }
    void OnDirectAdsDidFinish(const std::string& id, ShowResult result) override {
      // The result is logged as its enumerator's number, so expected log lines depend on the order
      // of ShowResult.
      out.Write("direct finish " + id + " " + std::to_string(static_cast<int>(result)));
    }
    DebugLog& out;
  };
  std::optional<DirectLog> direct_;
};

}  // namespace ds::testing
