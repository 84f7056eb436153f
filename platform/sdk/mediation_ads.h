#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/ad_event.h"

namespace ds {

class Host;

// Why a load or a show did not happen, as the mediation network reports it.
struct AdError {
  int code = 0;
  std::string description;
};

// The rewarded placement a video paid out for.
struct AdPlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

enum class BannerSize { Banner, Large, Rectangle, Smart };
enum class BannerPosition { Top, Bottom };

// The mediation ad SDK as the game calls it. Every answer comes later, on the
// frame loop, through the events below (named as the SDK names them).
class MediationAds {
 public:
  // The error codes the local network reports.
  static constexpr int kNoFill = 509;
  static constexpr int kNotInitialised = 510;
  static constexpr int kShowFailed = 520;

  virtual ~MediationAds() = default;

  // The host's SDK object.
  static MediationAds& Agent(Host& host);

  virtual void ValidateIntegration() = 0;
  virtual void Init(std::string_view appKey) = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;

  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void DestroyBanner() = 0;

  AdEvent<bool> RewardedVideoAvailabilityChangedEvent;
  AdEvent<> RewardedVideoAdOpenedEvent;
  AdEvent<AdPlacement> RewardedVideoAdRewardedEvent;
  AdEvent<> RewardedVideoAdClosedEvent;
  AdEvent<> RewardedVideoAdStartedEvent;
  AdEvent<> RewardedVideoAdEndedEvent;
  AdEvent<AdError> RewardedVideoAdShowFailedEvent;
  AdEvent<AdPlacement> RewardedVideoAdClickedEvent;

  // Demand-only (per-instance) events: the game subscribes to them, but only
  // demand-only requests raise them, and the game makes none.
  AdEvent<std::string> RewardedVideoAdLoadedDemandOnlyEvent;
  AdEvent<std::string, AdError> RewardedVideoAdLoadFailedDemandOnlyEvent;
  AdEvent<std::string> RewardedVideoAdOpenedDemandOnlyEvent;
  AdEvent<std::string> RewardedVideoAdRewardedDemandOnlyEvent;
  AdEvent<std::string> RewardedVideoAdClosedDemandOnlyEvent;
  AdEvent<std::string, AdError> RewardedVideoAdShowFailedDemandOnlyEvent;
  AdEvent<std::string> RewardedVideoAdClickedDemandOnlyEvent;

  AdEvent<> InterstitialAdReadyEvent;
  AdEvent<AdError> InterstitialAdLoadFailedEvent;
  AdEvent<> InterstitialAdShowSucceededEvent;
  AdEvent<AdError> InterstitialAdShowFailedEvent;
  AdEvent<> InterstitialAdClickedEvent;
  AdEvent<> InterstitialAdOpenedEvent;
  AdEvent<> InterstitialAdClosedEvent;

  AdEvent<std::string> InterstitialAdReadyDemandOnlyEvent;
  AdEvent<std::string, AdError> InterstitialAdLoadFailedDemandOnlyEvent;
  AdEvent<std::string, AdError> InterstitialAdShowFailedDemandOnlyEvent;
  AdEvent<std::string> InterstitialAdClickedDemandOnlyEvent;
  AdEvent<std::string> InterstitialAdOpenedDemandOnlyEvent;
  AdEvent<std::string> InterstitialAdClosedDemandOnlyEvent;

  AdEvent<> BannerAdLoadedEvent;
  AdEvent<AdError> BannerAdLoadFailedEvent;
  AdEvent<> BannerAdClickedEvent;
  AdEvent<> BannerAdScreenPresentedEvent;
  AdEvent<> BannerAdScreenDismissedEvent;
  AdEvent<> BannerAdLeftApplicationEvent;
};

}  // namespace ds
