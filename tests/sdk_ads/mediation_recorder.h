/*
 * Turns the mediation SDK's events into a list of short text lines with real arrival times. The
 * constructor subscribes one handler to each event it records; the handlers go through `Add`,
 * which appends to `arrivals`, and the other methods read or empty that list. Lines stay in order
 * of arrival, so tests can compare whole sequences.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/host.h"
#include "platform/sdk/mediation_ads.h"

namespace ds::testing {

// Subscribes to the mediation events the game listens to and writes each as
// one short line, with the real time it arrived at.
class MediationRecorder {
 public:
  struct Arrival {
    std::string event;
    double realtime;
  };

  // The handlers capture `this`, so the recorder must stay at the same address, uncopied and
  // unmoved, for as long as `ads` may raise events. Only events raised after construction are
  // recorded.
  MediationRecorder(Host& host, MediationAds& ads) : host_(host) {
    ads.RewardedVideoAvailabilityChangedEvent.Subscribe(
        [this](bool available) { Add(available ? "Available" : "Unavailable"); });
    ads.RewardedVideoAdOpenedEvent.Subscribe([this] { Add("VideoOpened"); });
    ads.RewardedVideoAdStartedEvent.Subscribe([this] { Add("VideoStarted"); });
    ads.RewardedVideoAdEndedEvent.Subscribe([this] { Add("VideoEnded"); });
    // An item named "Virtual Item" with amount 1 becomes "Rewarded Virtual Item 1".
    ads.RewardedVideoAdRewardedEvent.Subscribe([this](const AdPlacement& p) {
      Add("Rewarded " + p.rewardName + " " + std::to_string(p.rewardAmount));
    });
    ads.RewardedVideoAdClosedEvent.Subscribe([this] { Add("VideoClosed"); });
    ads.RewardedVideoAdShowFailedEvent.Subscribe(
        [this](const AdError& e) { Add("VideoShowFailed " + std::to_string(e.code)); });
    ads.InterstitialAdReadyEvent.Subscribe([this] { Add("InterstitialReady"); });
    ads.InterstitialAdLoadFailedEvent.Subscribe(
        [this](const AdError& e) { Add("InterstitialLoadFailed " + std::to_string(e.code)); });
    ads.InterstitialAdOpenedEvent.Subscribe([this] { Add("InterstitialOpened"); });
    ads.InterstitialAdShowSucceededEvent.Subscribe([this] { Add("InterstitialShown"); });
    ads.InterstitialAdShowFailedEvent.Subscribe(
        [this](const AdError& e) { Add("InterstitialShowFailed " + std::to_string(e.code)); });
    ads.InterstitialAdClosedEvent.Subscribe([this] { Add("InterstitialClosed"); });
    ads.BannerAdLoadedEvent.Subscribe([this] { Add("BannerLoaded"); });
    ads.BannerAdLoadFailedEvent.Subscribe(
        [this](const AdError& e) { Add("BannerLoadFailed " + std::to_string(e.code)); });
  }

  std::vector<std::string> events() const {
    std::vector<std::string> names;
    for (const Arrival& a : arrivals) names.push_back(a.event);
    return names;
  }
  // When `event` first arrived; -1 if it never did.
  double ArrivedAt(const std::string& event) const {
    // Compares the whole line, error code included: "BannerLoadFailed" alone does not match
    // "BannerLoadFailed 509".
    for (const Arrival& a : arrivals) {
      if (a.event == event) return a.realtime;
    }
    return -1.0;
  }
  // Forgets the times as well, so `ArrivedAt` then finds only later arrivals.
  void Clear() { arrivals.clear(); }

  std::vector<Arrival> arrivals;

 private:
  void Add(std::string event) { arrivals.push_back({std::move(event), host_.clock().realtime()}); }

  Host& host_;
};

}  // namespace ds::testing
