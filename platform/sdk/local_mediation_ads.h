#pragma once

#include <string>

#include "platform/engine/host.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/mediation_ads.h"

namespace ds {

// The mediation SDK on the local ad network: one interstitial, one rewarded
// video and one top banner at a time, each answered after the network's delay.
// Every advert it starts showing writes "Ad shown: mediation ..." to the
// host's debug log.
class LocalMediationAds : public MediationAds, public HostService {
 public:
  explicit LocalMediationAds(Host& host);

  void ValidateIntegration() override { integrationValidated_ = true; }
  void Init(std::string_view appKey) override;

  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitial_ == Slot::kReady; }
  void ShowInterstitial() override;

  bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
  void ShowRewardedVideo() override;

  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DestroyBanner() override;

  // What tests and scenarios check.
  bool initialised() const { return initialised_; }
  bool integrationValidated() const { return integrationValidated_; }
  const std::string& appKey() const { return appKey_; }
  bool bannerShown() const { return banner_ == Slot::kShowing; }
  BannerSize bannerSize() const { return bannerSize_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  int bannerRequests() const { return bannerRequests_; }  // LoadBanner calls so far
  int interstitialsShown() const { return interstitialsShown_; }
  int rewardedVideosShown() const { return rewardedVideosShown_; }

 private:
  enum class Slot { kEmpty, kLoading, kReady, kShowing };

  void FillRewardedVideo(double delay);
  void SetRewardedAvailable(bool available);
  void PlayRewardedVideo();
  void PlayInterstitial();
  AdPlacement Placement() const;

  Host& host_;  // its debug log tells testers each advert shown
  AdNetwork& network_;
  bool initialised_ = false;
  bool integrationValidated_ = false;
  std::string appKey_;
  Slot interstitial_ = Slot::kEmpty;
  bool rewardedAvailable_ = false;
  bool rewardedPlaying_ = false;
  Slot banner_ = Slot::kEmpty;
  BannerSize bannerSize_ = BannerSize::Banner;
  BannerPosition bannerPosition_ = BannerPosition::Top;
  int bannerRequests_ = 0;
  RealTimeQueue::Id bannerAnswer_ = 0;
  int interstitialsShown_ = 0;
  int rewardedVideosShown_ = 0;
};

}  // namespace ds
