/*
 * Shows adverts through two SDKs, mediation and direct, and pays for rewarded videos. The Call_
 * methods that show an advert choose between the SDKs, while the Direct ones use the direct SDK
 * alone. Results come back as mediation events or as direct listener calls, and both paths end in
 * Call_AllRewardedVideoSuccess, which reads from the save what is to be paid. The first controller
 * created is shared through AdsStatics and survives scene loads. It starts the direct SDK when
 * created, subscribes to mediation when enabled and starts mediation on its first frame.
 */
#include "services/ads_controller.h"

#include "core/cash.h"
#include "core/game_manager.h"
#include "core/game_play_statics.h"
#include "core/save_keys.h"
#include "platform/app/application.h"
#include "platform/engine/host.h"
#include "platform/engine/named_calls.h"
#include "platform/sdk/ad_meta_data.h"
#include "services/ads_statics.h"

namespace ds {
namespace {

// Direct ad SDK placements.
constexpr std::string_view kRewardedVideo = "rewardedVideo";
// The interstitial placement: unlike kRewardedVideo, finishing it pays nothing.
constexpr std::string_view kVideo = "video";
// The banner's placement, used when Call_Banner_Mediation_Direct goes to the direct SDK.
constexpr std::string_view kBannerAds = "bannerAds";

// Classes of other parts of the game, reached by name so this library does
// not depend on them.
constexpr std::string_view kReviveType = "Revive";
// Called on the component named by kReviveType once the doubled reward is paid.
constexpr std::string_view kRewarded2xOp = "Rewarded2x";
// The same text as kReviveType, but this is an operation of the running mission, not a component.
constexpr std::string_view kReviveOp = "Revive";

// std::to_string would turn a bool into 1 or 0; the log lines use words.
std::string TrueFalse(bool value) {
  return value ? "True" : "False";
}

// The SDK's usual wording; some handlers word their errors differently.
std::string CodeAndDescription(const AdError& error) {
  // Begins with a comma because it is appended to an event's name: code 7 with the text "no fill"
  // gives ", code :  7, description : no fill".
  return ", code :  " + std::to_string(error.code) + ", description : " + error.description;
}

}  // namespace

// The strings are the names the fields and operations are registered under. They are separate from
// the C++ names, so renaming a member must not change its string while anything still reaches it
// by name.
void AdsController::Describe(TypeBuilder<AdsController>& t) {
  t.Field("AcceptGDPRPVCOnStartup", &AdsController::AcceptGDPRPVCOnStartup)
      .Field("DirectAdsId_And", &AdsController::DirectAdsId_And)
      .Field("useDirectAdsTestMode", &AdsController::useDirectAdsTestMode)
      .Field("mediationID", &AdsController::mediationID)
      .Field("isMediation_BannerLoaded", &AdsController::isMediation_BannerLoaded)
      .Field("Reward_CashValue", &AdsController::Reward_CashValue)
      .Op("Call_Rewarded_Menu", &AdsController::Call_Rewarded_Menu)
      .Op("Call_Direct_Mediation_Interstitial", &AdsController::Call_Direct_Mediation_Interstitial)
      .Op("Call_Mediation_Direct_Interstitial", &AdsController::Call_Mediation_Direct_Interstitial)
      .Op("Call_Banner_Mediation_Direct", &AdsController::Call_Banner_Mediation_Direct)
      .Op("Call_HideBanner_Mediation_Direct", &AdsController::Call_HideBanner_Mediation_Direct)
      .Op("Call_HideBanner_All", &AdsController::Call_HideBanner_All)
      .Op("AcceptGDPR", &AdsController::AcceptGDPR)
      .Op("AcceptCCPA", &AdsController::AcceptCCPA)
      .Op("DirectRewardedVideo", &AdsController::DirectRewardedVideo)
      .Op("DirectInterstitial", &AdsController::DirectInterstitial)
      .Op("DirectInterstitial_Video", &AdsController::DirectInterstitial_Video)
      .Op("InitializeDirect", &AdsController::InitializeDirect)
      .Op("InitializeMediation", &AdsController::InitializeMediation)
      .Op("Reset_All_Reward_Placement_Keys", &AdsController::Reset_All_Reward_Placement_Keys)
      .Op("Call_AllRewardedVideoSuccess", &AdsController::Call_AllRewardedVideoSuccess);
}

// Gives null while no controller has been registered, so callers have to check, as
// InitializeDirect does.
AdsController* AdsController::Instance(Host& host) {
  return AdsStatics::Of(host).Instance.Get();
}

// listeningTo_ is set where InitializeDirect adds the listener, so a controller that did not
// register has nothing to remove.
AdsController::~AdsController() {
  // The SDKs outlive every scene and hold on to this object until told.
  if (listeningTo_ != nullptr) listeningTo_->RemoveListener(*this);
}

MediationAds& AdsController::Mediation() const {
  return MediationAds::Agent(host());
}

DirectAds& AdsController::Direct() const {
  return DirectAds::Get(host());
}

// --- Lifecycle -------------------------------------------------------------

void AdsController::OnCreated() {
  // A reference to the shared slot, so the assignment below registers this controller for
  // everyone.
  Ref<AdsController>& instance = AdsStatics::Of(host()).Instance;
  if (!instance) {
    instance = this;
    // The object has to outlive its scene, since the shared slot and the SDK callbacks keep
    // pointing at it.
    host().world().SurviveSceneLoads(gameObject());
  } else {
    // The first controller stays the one everybody calls. A copy in a later
    // scene runs its start-up once, but it would hear every SDK event a second
    // time (two log lines, and a second payout whenever two reward keys are
    // set), so it never listens and goes after its first frame.
    copy_ = true;
    log().Write(DebugName() + " is a second ad controller and goes after its first frame: " +
                instance->DebugName() + " serves every advert and payout");
    // This does not end the method: a copy still goes through the consent step below, and its
    // InitializeDirect call is passed on to the first controller.
    host().world().Destroy(*this);
  }
  // Consent goes to the direct SDK before InitializeDirect starts it. AcceptCCPA also saves the
  // answer, so this step is skipped once the save holds it.
  if (AcceptGDPRPVCOnStartup && !IsAdsAccepted()) AcceptCCPA();
  InitializeDirect();
}

// Needs OnCreated to have run first, since that is where copy_ is set.
void AdsController::OnEnabled() {
  if (!copy_) InitializeMediationCallBacks();
}

// Drops the mediation events but not the direct listener, which stays until the destructor. A
// direct video that finishes while the controller is disabled still pays.
void AdsController::OnDisabled() {
  mediationEvents_.Clear();
}

void AdsController::OnFirstFrame() {
  // Initialised even in ad-free mode: the banner still comes from it.
  InitializeMediation();
  // Asked for after Init and well ahead of use, because the interstitial methods show one only if
  // it is ready. The handlers for a closed advert and for a failed load ask for the next.
  Mediation().LoadInterstitial();
}

void AdsController::InitializeMediation() {
  Mediation().ValidateIntegration();
  Mediation().Init(mediationID);
}

void AdsController::InitializeDirect() {
  // The direct SDK's listener must be the controller that stays, whoever
  // starts the SDK: a copy's listener would go with the copy, and with it
  // every payout of a direct video.
  AdsController* first = Instance(host());
  // The second test stops the forwarding: the first controller finds itself in the slot and
  // carries on below.
  if (first != nullptr && first != this) return first->InitializeDirect();
  DirectAds& direct = Direct();
  // In ad-free mode the SDK is not started at all. Returning from here therefore does not mean
  // that it runs, and callers still ask IsReady before showing anything.
  if (!direct.IsSupported() || IsAdsPurchsed() || direct.IsInitialized()) return;
  // Added before Initialize, so that no callback from the start-up is missed.
  direct.AddListener(*this);
  listeningTo_ = &direct;
  direct.Initialize(DirectAdsId_And, useDirectAdsTestMode);
}

// --- Consent ---------------------------------------------------------------

void AdsController::AcceptGDPR() {
  // Accepting GDPR also accepts the privacy consent and sets the same saved flag, so IsAdsAccepted
  // cannot tell which of the two was called.
  Direct().SetMetaData(AdMetaData("gdpr").Set("consent", "true"));
  AcceptCCPA();
}

void AdsController::AcceptCCPA() {
  Direct().SetMetaData(AdMetaData("privacy").Set("consent", "true"));
  // IsAdsAccepted reads this flag back.
  Set(store(), keys::AdsAccept, 1);
}

bool AdsController::IsAdsPurchsed() const {
  // Any value above zero counts as bought. This gates starting the direct SDK and showing
  // interstitials, but not the banner.
  return Get(store(), keys::removeads) > 0;
}

bool AdsController::IsAdsAccepted() const {
  return Get(store(), keys::AdsAccept) > 0;
}

bool AdsController::IsInternetAvailabel() const {
  // Any kind of connection will do; this does not tell whether an advert can be loaded.
  return host().Service<Application>().internetReachability() != NetworkReachability::NotReachable;
}

// --- Rewarded videos -------------------------------------------------------

void AdsController::Reset_All_Reward_Placement_Keys() {
  // These three flags in the save are what Call_AllRewardedVideoSuccess looks at. With all of them
  // at 0, a finished video pays nothing.
  Set(store(), keys::reward2x, 0);
  Set(store(), keys::revive, 0);
  Set(store(), keys::reward, 0);
}

void AdsController::Call_Rewarded_Menu() {
  // Clears the keys even when no advert follows. A key set before this call is lost, so a caller
  // that wants a payout must set its key afterwards.
  Reset_All_Reward_Placement_Keys();
  // Gives the direct SDK another chance to start if it did not do so at creation. In ad-free mode
  // InitializeDirect returns without starting it.
  if (!Direct().IsInitialized()) InitializeDirect();
  if (IsAdsPurchsed()) return;
  // Mediation goes first and the direct SDK is the fallback. When neither has a video, nothing is
  // shown and the caller is not told.
  if (Mediation().IsRewardedVideoAvailable()) {
    Mediation().ShowRewardedVideo();
  } else if (Direct().IsReady(kRewardedVideo)) {
    Direct().Show(kRewardedVideo);
  }
}

// Pays the first pending placement only, so a stray second key waits.
void AdsController::Call_AllRewardedVideoSuccess() {
  PersistentStore& saved = store();
  // The order is reward2x, revive, reward. With reward2x and reward both on, a mission reward of
  // 300 and a Reward_CashValue of 100, the first finished video adds 300 and clears reward2x, and
  // the next adds 100 and clears reward.
  if (IsOn(saved, keys::reward2x)) {
    Cash::Add(saved, GameManager::Statics(host()).reward);
    // The cash is already added here, so a scene without this component misses only the call that
    // tells it.
    if (Component* revive = FindComponentNamed(host().world(), kReviveType)) {
      CallOperation(*revive, kRewarded2xOp);
    }
    Set(saved, keys::reward2x, 0);
  } else if (IsOn(saved, keys::revive)) {
    // The key is cleared below whether or not a mission is running, so a revive does not carry
    // over into a later one.
    if (Component* mission = GamePlayStatics::Of(host()).instance.Get()) {
      CallOperation(*mission, kReviveOp);
    }
    Set(saved, keys::revive, 0);
  } else if (IsOn(saved, keys::reward)) {
    // The fixed amount set on this component, unlike the mission's own reward used for reward2x.
    Cash::Add(saved, Reward_CashValue);
    Set(saved, keys::reward, 0);
  }
}

// --- Interstitials ---------------------------------------------------------

void AdsController::Call_Direct_Mediation_Interstitial() {
  if (IsAdsPurchsed()) return;
  // The method's name gives the order: the direct SDK is tried first and mediation is the
  // fallback.
  if (Direct().IsReady(kVideo)) {
    Direct().Show(kVideo);
  } else if (Mediation().IsInterstitialReady()) {
    Mediation().ShowInterstitial();
  }
}

void AdsController::Call_Mediation_Direct_Interstitial() {
  if (IsAdsPurchsed()) return;
  // The same choice as above with the order turned round. Each call shows at most one advert.
  if (Mediation().IsInterstitialReady()) {
    Mediation().ShowInterstitial();
  } else if (Direct().IsReady(kVideo)) {
    Direct().Show(kVideo);
  }
}

// --- Banner ----------------------------------------------------------------

// Not gated by ad-free mode.
void AdsController::Call_Banner_Mediation_Direct() {
  // The flag holds the outcome of the latest mediated banner load, kept by BannerAdLoadedEvent and
  // BannerAdLoadFailedEvent. Before either has come, it is the field's configured value.
  if (isMediation_BannerLoaded) {
    Mediation().LoadBanner(BannerSize::Banner, BannerPosition::Top);
  } else {
    // The position is set first, so the banner appears at the top just as the mediated one does.
    Direct().SetBannerPosition(DirectBannerPosition::TopCenter);
    Direct().ShowBanner(kBannerAds);
  }
}

void AdsController::Call_HideBanner_Mediation_Direct() {
  // Both SDKs are told, because the flag may have changed since the banner was shown and so cannot
  // say whose banner is up.
  Mediation().DestroyBanner();
  Direct().HideBanner();
}

// An operation name of its own with the same effect as Call_HideBanner_Mediation_Direct.
void AdsController::Call_HideBanner_All() {
  Call_HideBanner_Mediation_Direct();
}

// --- Direct-only variants --------------------------------------------------

bool AdsController::PrepareDirectOnly() {
  // True means that there is a connection and that the SDK was asked to start if it was not
  // running. It does not mean an advert is ready, so callers go on to check IsReady.
  if (!IsInternetAvailabel()) return false;
  if (!Direct().IsInitialized()) InitializeDirect();
  return true;
}

void AdsController::DirectRewardedVideo() {
  if (!PrepareDirectOnly()) return;
  // Leaves the reward keys as they are, unlike Call_Rewarded_Menu, so a key that is already on is
  // paid when this video finishes.
  if (Direct().IsReady(kRewardedVideo)) Direct().Show(kRewardedVideo);
}

void AdsController::DirectInterstitial() {
  if (!PrepareDirectOnly()) return;
  // Without a name, both calls refer to the SDK's default placement.
  if (!IsAdsPurchsed() && Direct().IsReady()) Direct().Show();
}

// Checks the "video" placement but shows the default one, as it always has.
void AdsController::DirectInterstitial_Video() {
  if (!PrepareDirectOnly()) return;
  if (!IsAdsPurchsed() && Direct().IsReady(kVideo)) Direct().Show();
}

// --- Direct ad SDK listener ------------------------------------------------

void AdsController::OnDirectAdsReady(const std::string& /*placementId*/) {}

// Does nothing, so a pending reward key stays on after an error.
void AdsController::OnDirectAdsDidError(const std::string& /*message*/) {}

void AdsController::OnDirectAdsDidStart(const std::string& /*placementId*/) {}

void AdsController::OnDirectAdsDidFinish(const std::string& placementId, ShowResult result) {
  // Both tests matter: a rewarded video that was skipped or failed pays nothing, and neither does
  // an interstitial watched to its end.
  if (placementId == kRewardedVideo && result == ShowResult::Finished) {
    Call_AllRewardedVideoSuccess();
  }
}

// --- Mediation ad SDK events -----------------------------------------------

template <class... Args, class... Params>
void AdsController::Listen(AdEvent<Args...>& event, void (AdsController::*handler)(Params...)) {
  // The stored handler captures `this`, so it must be gone before the controller is. OnDisabled
  // clears it, and the destructor of mediationEvents_ does so at the latest. Args and Params are
  // separate so that a handler may take by const reference what the event declares by value.
  mediationEvents_.Add(event, [this, handler](const Args&... args) { (this->*handler)(args...); });
}

// Runs each time the controller is enabled and pairs with the Clear in OnDisabled.
void AdsController::InitializeMediationCallBacks() {
  mediationEvents_.Clear();  // never twice on the same event
  MediationAds& ads = Mediation();
  // Five of these handlers do more than log. RewardedVideoAdRewardedEvent pays,
  // InterstitialAdLoadFailedEvent and InterstitialAdClosedEvent load the next interstitial, and
  // BannerAdLoadedEvent and BannerAdLoadFailedEvent set the flag that picks the banner's SDK.
  Listen(ads.RewardedVideoAvailabilityChangedEvent,
         &AdsController::RewardedVideoAvailabilityChangedEvent);
  Listen(ads.RewardedVideoAdOpenedEvent, &AdsController::RewardedVideoAdOpenedEvent);
  Listen(ads.RewardedVideoAdRewardedEvent, &AdsController::RewardedVideoAdRewardedEvent);
  Listen(ads.RewardedVideoAdClosedEvent, &AdsController::RewardedVideoAdClosedEvent);
  Listen(ads.RewardedVideoAdStartedEvent, &AdsController::RewardedVideoAdStartedEvent);
  Listen(ads.RewardedVideoAdEndedEvent, &AdsController::RewardedVideoAdEndedEvent);
  Listen(ads.RewardedVideoAdShowFailedEvent, &AdsController::RewardedVideoAdShowFailedEvent);
  Listen(ads.RewardedVideoAdClickedEvent, &AdsController::RewardedVideoAdClickedEvent);
  // The demand-only events also carry the id of the instance they concern, and their handlers do
  // nothing but log it.
  Listen(ads.RewardedVideoAdLoadedDemandOnlyEvent,
         &AdsController::RewardedVideoAdLoadedDemandOnlyEvent);
  Listen(ads.RewardedVideoAdLoadFailedDemandOnlyEvent,
         &AdsController::RewardedVideoAdLoadFailedDemandOnlyEvent);
  Listen(ads.RewardedVideoAdOpenedDemandOnlyEvent,
         &AdsController::RewardedVideoAdOpenedDemandOnlyEvent);
  Listen(ads.RewardedVideoAdRewardedDemandOnlyEvent,
         &AdsController::RewardedVideoAdRewardedDemandOnlyEvent);
  Listen(ads.RewardedVideoAdClosedDemandOnlyEvent,
         &AdsController::RewardedVideoAdClosedDemandOnlyEvent);
  Listen(ads.RewardedVideoAdShowFailedDemandOnlyEvent,
         &AdsController::RewardedVideoAdShowFailedDemandOnlyEvent);
  Listen(ads.RewardedVideoAdClickedDemandOnlyEvent,
         &AdsController::RewardedVideoAdClickedDemandOnlyEvent);
  Listen(ads.InterstitialAdReadyEvent, &AdsController::InterstitialAdReadyEvent);
  Listen(ads.InterstitialAdLoadFailedEvent, &AdsController::InterstitialAdLoadFailedEvent);
  Listen(ads.InterstitialAdShowSucceededEvent, &AdsController::InterstitialAdShowSucceededEvent);
  Listen(ads.InterstitialAdShowFailedEvent, &AdsController::InterstitialAdShowFailedEvent);
  Listen(ads.InterstitialAdClickedEvent, &AdsController::InterstitialAdClickedEvent);
  Listen(ads.InterstitialAdOpenedEvent, &AdsController::InterstitialAdOpenedEvent);
  Listen(ads.InterstitialAdClosedEvent, &AdsController::InterstitialAdClosedEvent);
  Listen(ads.InterstitialAdReadyDemandOnlyEvent,
         &AdsController::InterstitialAdReadyDemandOnlyEvent);
  Listen(ads.InterstitialAdLoadFailedDemandOnlyEvent,
         &AdsController::InterstitialAdLoadFailedDemandOnlyEvent);
  Listen(ads.InterstitialAdShowFailedDemandOnlyEvent,
         &AdsController::InterstitialAdShowFailedDemandOnlyEvent);
  Listen(ads.InterstitialAdClickedDemandOnlyEvent,
         &AdsController::InterstitialAdClickedDemandOnlyEvent);
  Listen(ads.InterstitialAdOpenedDemandOnlyEvent,
         &AdsController::InterstitialAdOpenedDemandOnlyEvent);
  Listen(ads.InterstitialAdClosedDemandOnlyEvent,
         &AdsController::InterstitialAdClosedDemandOnlyEvent);
  Listen(ads.BannerAdLoadedEvent, &AdsController::BannerAdLoadedEvent);
  Listen(ads.BannerAdLoadFailedEvent, &AdsController::BannerAdLoadFailedEvent);
  Listen(ads.BannerAdClickedEvent, &AdsController::BannerAdClickedEvent);
  Listen(ads.BannerAdScreenPresentedEvent, &AdsController::BannerAdScreenPresentedEvent);
  Listen(ads.BannerAdScreenDismissedEvent, &AdsController::BannerAdScreenDismissedEvent);
  Listen(ads.BannerAdLeftApplicationEvent, &AdsController::BannerAdLeftApplicationEvent);
}

// Puts the same prefix on the log line of each mediation event. The direct SDK's callbacks do not
// come through here.
void AdsController::Report(const std::string& event) {
  log().Write("kestrel-script: I got " + event);
}

void AdsController::RewardedVideoAvailabilityChangedEvent(bool available) {
  // The value is logged and not kept, because Call_Rewarded_Menu asks mediation itself at the
  // moment it needs a video.
  Report("RewardedVideoAvailabilityChangedEvent, value = " + TrueFalse(available));
}

void AdsController::RewardedVideoAdOpenedEvent() {
  Report("RewardedVideoAdOpenedEvent");
}

void AdsController::RewardedVideoAdRewardedEvent(const AdPlacement& placement) {
  // The amount logged is the placement's, not what the player gets. With a rewardAmount of 5, the
  // reward key on and a Reward_CashValue of 100, the log says 5 and the save gains 100.
  Report("RewardedVideoAdRewardedEvent, amount = " + std::to_string(placement.rewardAmount) +
         " name = " + placement.rewardName);
  Call_AllRewardedVideoSuccess();
}

void AdsController::RewardedVideoAdClosedEvent() {
  // Closing pays nothing by itself; the payout hangs on RewardedVideoAdRewardedEvent.
  Report("RewardedVideoAdClosedEvent");
}

void AdsController::RewardedVideoAdStartedEvent() {
  Report("RewardedVideoAdStartedEvent");
}

void AdsController::RewardedVideoAdEndedEvent() {
  Report("RewardedVideoAdEndedEvent");
}

void AdsController::RewardedVideoAdShowFailedEvent(const AdError& error) {
  // The reward keys are left as they were, so a pending one can still be paid by a later video.
  Report("RewardedVideoAdShowFailedEvent" + CodeAndDescription(error));
}

void AdsController::RewardedVideoAdClickedEvent(const AdPlacement& placement) {
  Report("RewardedVideoAdClickedEvent, name = " + placement.rewardName);
}

void AdsController::RewardedVideoAdLoadedDemandOnlyEvent(const std::string& instanceId) {
  Report("RewardedVideoAdLoadedDemandOnlyEvent for instance: " + instanceId);
}

void AdsController::RewardedVideoAdLoadFailedDemandOnlyEvent(const std::string& instanceId,
                                                             const AdError& error) {
  Report("RewardedVideoAdLoadFailedDemandOnlyEvent for instance: " + instanceId +
         CodeAndDescription(error));
}

void AdsController::RewardedVideoAdOpenedDemandOnlyEvent(const std::string& instanceId) {
  Report("RewardedVideoAdOpenedDemandOnlyEvent for instance: " + instanceId);
}

// Demand-only rewards pay nothing: the game makes no demand-only requests.
void AdsController::RewardedVideoAdRewardedDemandOnlyEvent(const std::string& instanceId) {
  Report("RewardedVideoAdRewardedDemandOnlyEvent for instance: " + instanceId);
}

void AdsController::RewardedVideoAdClosedDemandOnlyEvent(const std::string& instanceId) {
  Report("RewardedVideoAdClosedDemandOnlyEvent for instance: " + instanceId);
}

void AdsController::RewardedVideoAdShowFailedDemandOnlyEvent(const std::string& instanceId,
                                                             const AdError& error) {
  Report("RewardedVideoAdShowFailedDemandOnlyEvent for instance: " + instanceId +
         CodeAndDescription(error));
}

void AdsController::RewardedVideoAdClickedDemandOnlyEvent(const std::string& instanceId) {
  Report("RewardedVideoAdClickedDemandOnlyEvent for instance: " + instanceId);
}

void AdsController::InterstitialAdReadyEvent() {
  Report("InterstitialAdReadyEvent");
}

// A failed load asks again at once, so an interstitial is ready when wanted.
void AdsController::InterstitialAdLoadFailedEvent(const AdError& error) {
  // Spelled out because the wording differs from CodeAndDescription: "code: 7" here, "code :  7"
  // there.
  Report("InterstitialAdLoadFailedEvent, code: " + std::to_string(error.code) +
         ", description : " + error.description);
  Mediation().LoadInterstitial();
}

void AdsController::InterstitialAdShowSucceededEvent() {
  Report("InterstitialAdShowSucceededEvent");
}

void AdsController::InterstitialAdShowFailedEvent(const AdError& error) {
  Report("InterstitialAdShowFailedEvent" + CodeAndDescription(error));
}

void AdsController::InterstitialAdClickedEvent() {
  Report("InterstitialAdClickedEvent");
}

void AdsController::InterstitialAdOpenedEvent() {
  Report("InterstitialAdOpenedEvent");
}

// A shown interstitial is used up: load the next one.
void AdsController::InterstitialAdClosedEvent() {
  Report("InterstitialAdClosedEvent");
  Mediation().LoadInterstitial();
}

void AdsController::InterstitialAdReadyDemandOnlyEvent(const std::string& instanceId) {
  Report("InterstitialAdReadyDemandOnlyEvent for instance: " + instanceId);
}

void AdsController::InterstitialAdLoadFailedDemandOnlyEvent(const std::string& instanceId,
                                                            const AdError& error) {
  // Another wording of its own: code 7 with the text "no fill" ends the line in ", error code:
  // 7,error description : no fill".
  Report("InterstitialAdLoadFailedDemandOnlyEvent for instance: " + instanceId + ", error code: " +
         std::to_string(error.code) + ",error description : " + error.description);
}

void AdsController::InterstitialAdShowFailedDemandOnlyEvent(const std::string& instanceId,
                                                            const AdError& error) {
  // Differs from the failed load above in the spacing around the code, so the two lines cannot
  // share one helper without changing the log.
  Report("InterstitialAdShowFailedDemandOnlyEvent for instance: " + instanceId +
         ", error code :  " + std::to_string(error.code) +
         ",error description : " + error.description);
}

void AdsController::InterstitialAdClickedDemandOnlyEvent(const std::string& instanceId) {
  Report("InterstitialAdClickedDemandOnlyEvent for instance: " + instanceId);
}

void AdsController::InterstitialAdOpenedDemandOnlyEvent(const std::string& instanceId) {
  Report("InterstitialAdOpenedDemandOnlyEvent for instance: " + instanceId);
}

void AdsController::InterstitialAdClosedDemandOnlyEvent(const std::string& instanceId) {
  Report("InterstitialAdClosedDemandOnlyEvent for instance: " + instanceId);
}

void AdsController::BannerAdLoadedEvent() {
  Report("BannerAdLoadedEvent");
  // From here on Call_Banner_Mediation_Direct asks mediation for the banner, until a load fails.
  isMediation_BannerLoaded = true;
}

// The next banner request falls back to the direct SDK.
void AdsController::BannerAdLoadFailedEvent(const AdError& error) {
  Report("BannerAdLoadFailedEvent, code: " + std::to_string(error.code) +
         ", description : " + error.description);
  isMediation_BannerLoaded = false;
}

// This and the banner handlers below leave isMediation_BannerLoaded alone, so a click or a closed
// screen does not change which SDK serves the next banner.
void AdsController::BannerAdClickedEvent() {
  Report("BannerAdClickedEvent");
}

void AdsController::BannerAdScreenPresentedEvent() {
  Report("BannerAdScreenPresentedEvent");
}

void AdsController::BannerAdScreenDismissedEvent() {
  Report("BannerAdScreenDismissedEvent");
}

void AdsController::BannerAdLeftApplicationEvent() {
  Report("BannerAdLeftApplicationEvent");
}

}  // namespace ds
