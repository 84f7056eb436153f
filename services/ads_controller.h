#pragma once

#include <string>
#include <string_view>

#include "platform/engine/type_builder.h"
#include "platform/sdk/direct_ads.h"
#include "platform/sdk/direct_ads_listener.h"
#include "platform/sdk/mediation_ads.h"
#include "services/ad_subscriptions.h"

namespace ds {

class Host;

// The game's one ad manager: it drives the mediation and the direct ad SDKs,
// gates adverts on ad-free mode, passes consent on and pays completed
// rewarded videos. Screens ask for a video with Call_Rewarded_Menu and then
// set their own placement key; the payout reads whichever key is set.
class AdsController : public Component, public DirectAdsListener {
 public:
  static constexpr std::string_view kTypeName = "AdsController";
  static void Describe(TypeBuilder<AdsController>& t);

  // The controller every caller uses; nullptr until the first one is created.
  static AdsController* Instance(Host& host);

  ~AdsController() override;

  bool AcceptGDPRPVCOnStartup = false;
  std::string DirectAdsId_And;
  bool useDirectAdsTestMode = false;
  std::string mediationID;
  bool isMediation_BannerLoaded = true;
  int Reward_CashValue = 0;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;

  // What other screens call.
  void Call_Rewarded_Menu();
  void Call_Direct_Mediation_Interstitial();
  void Call_Mediation_Direct_Interstitial();
  void Call_Banner_Mediation_Direct();
  void Call_HideBanner_Mediation_Direct();
  void Call_HideBanner_All();
  void AcceptGDPR();
  void AcceptCCPA();
  void DirectRewardedVideo();
  void DirectInterstitial();
  void DirectInterstitial_Video();

  void InitializeDirect();
  void InitializeMediation();
  void InitializeMediationCallBacks();
  void Reset_All_Reward_Placement_Keys();
  void Call_AllRewardedVideoSuccess();

  bool IsAdsPurchsed() const;
  bool IsAdsAccepted() const;
  bool IsInternetAvailabel() const;

  // The direct ad SDK's listener.
  void OnDirectAdsReady(const std::string& placementId) override;
  void OnDirectAdsDidError(const std::string& message) override;
  void OnDirectAdsDidStart(const std::string& placementId) override;
  void OnDirectAdsDidFinish(const std::string& placementId, ShowResult result) override;

  // The mediation ad SDK's events, one handler each.
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdRewardedEvent(const AdPlacement& placement);
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdShowFailedEvent(const AdError& error);
  void RewardedVideoAdClickedEvent(const AdPlacement& placement);
  void RewardedVideoAdLoadedDemandOnlyEvent(const std::string& instanceId);
  void RewardedVideoAdLoadFailedDemandOnlyEvent(const std::string& instanceId,
                                                const AdError& error);
  void RewardedVideoAdOpenedDemandOnlyEvent(const std::string& instanceId);
  void RewardedVideoAdRewardedDemandOnlyEvent(const std::string& instanceId);
  void RewardedVideoAdClosedDemandOnlyEvent(const std::string& instanceId);
  void RewardedVideoAdShowFailedDemandOnlyEvent(const std::string& instanceId,
                                                const AdError& error);
  void RewardedVideoAdClickedDemandOnlyEvent(const std::string& instanceId);
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const AdError& error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const AdError& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  void InterstitialAdReadyDemandOnlyEvent(const std::string& instanceId);
  void InterstitialAdLoadFailedDemandOnlyEvent(const std::string& instanceId, const AdError& error);
  void InterstitialAdShowFailedDemandOnlyEvent(const std::string& instanceId, const AdError& error);
  void InterstitialAdClickedDemandOnlyEvent(const std::string& instanceId);
  void InterstitialAdOpenedDemandOnlyEvent(const std::string& instanceId);
  void InterstitialAdClosedDemandOnlyEvent(const std::string& instanceId);
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const AdError& error);
  void BannerAdClickedEvent();
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdLeftApplicationEvent();

 private:
  MediationAds& Mediation() const;
  DirectAds& Direct() const;
  // Network check and lazy initialisation shared by the direct-only variants.
  bool PrepareDirectOnly();
  void Report(const std::string& event);
  template <class... Args, class... Params>
  void Listen(AdEvent<Args...>& event, void (AdsController::*handler)(Params...));

  bool copy_ = false;  // created after the first controller: it never listens, and goes
  AdSubscriptions mediationEvents_;
  DirectAds* listeningTo_ = nullptr;  // the direct SDK this object listens to
};

}  // namespace ds
