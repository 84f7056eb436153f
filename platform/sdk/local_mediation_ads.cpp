/*
 * Answers interstitial, rewarded video and banner calls through delayed callbacks on the ad
 * network, and raises the matching events. The game asks for each interstitial load, and the slot
 * then goes from loading to ready to showing and back to empty. Rewarded videos refill themselves:
 * Init starts the first fill and the end of each video starts the next. Banners have their own
 * slot and a single pending answer, which a new load or a destroy cancels.
 */
#include "platform/sdk/local_mediation_ads.h"

namespace ds {
namespace {

// Also reported for a show with nothing ready, not just for a load that found no advert.
const AdError kNoFillError{MediationAds::kNoFill, "No ads to show"};
const AdError kNotInitialisedError{MediationAds::kNotInitialised, "Init was not called"};
const AdError kShowFailedError{MediationAds::kShowFailed, "Video failed to play"};

// A phone's banner sizes on the landscape canvas; a smart banner spans the screen.
AdBanner BannerFor(BannerSize size, BannerPosition position) {
  AdBanner banner;
  banner.anchor = {0.5f, position == BannerPosition::Top ? 1.0f : 0.0f};
  switch (size) {
    case BannerSize::Banner:
      // Three times a phone's 320 x 50.
      banner.size = {960.0f, 150.0f};
      break;
    case BannerSize::Large:
      banner.size = {960.0f, 270.0f};
      break;
    case BannerSize::Rectangle:
      banner.size = {900.0f, 750.0f};
      break;
    case BannerSize::Smart:
      banner.size = {0.0f, 150.0f};
      break;
  }
  return banner;
}

}  // namespace

LocalMediationAds::LocalMediationAds(Host& host)
    : host_(host), network_(host.Service<AdNetwork>()) {}

void LocalMediationAds::Init(std::string_view appKey) {
  // The real SDK ignores a second init and refuses to start without a key.
  if (initialised_ || appKey.empty()) return;
  // An empty key never gets this far, so a later Init with a key still works.
  initialised_ = true;
  appKey_ = appKey;
  FillRewardedVideo(network_.settings().delays.init);
}

void LocalMediationAds::FillRewardedVideo(double delay) {
  // Like the real SDK, it keeps trying until a video comes.
  network_.After(delay, [this] {
    if (network_.HasFill()) return SetRewardedAvailable(true);
    FillRewardedVideo(network_.settings().delays.load);
  });
}

// Raises the event only on a change, and after the flag is set, so a handler that asks for
// availability sees the new value.
void LocalMediationAds::SetRewardedAvailable(bool available) {
  if (rewardedAvailable_ == available) return;
  rewardedAvailable_ = available;
  RewardedVideoAvailabilityChangedEvent.Raise(available);
}

void LocalMediationAds::LoadInterstitial() {
  if (interstitial_ != Slot::kEmpty) return;  // one load at a time; a ready one stays
  const AdDelays& delays = network_.settings().delays;
  // The slot stays empty here, so a load made after Init can still go ahead.
  if (!initialised_) {
    network_.After(delays.load,
                   [this] { InterstitialAdLoadFailedEvent.Raise(kNotInitialisedError); });
    return;
  }
  interstitial_ = Slot::kLoading;
  network_.After(delays.load, [this] {
    if (interstitial_ != Slot::kLoading) return;
    if (network_.HasFill()) {
      interstitial_ = Slot::kReady;
      InterstitialAdReadyEvent.Raise();
    } else {
      interstitial_ = Slot::kEmpty;
      InterstitialAdLoadFailedEvent.Raise(kNoFillError);
    }
  });
}

// A refused show leaves the slot alone, so a load under way carries on.
void LocalMediationAds::ShowInterstitial() {
  if (interstitial_ != Slot::kReady) {
    network_.After(0.0, [this] { InterstitialAdShowFailedEvent.Raise(kNoFillError); });
    return;
  }
  // Leaving kReady now refuses a second show during the opening delay, and blocks new loads until
  // this advert ends.
  interstitial_ = Slot::kShowing;
  ++interstitialsShown_;
  host_.log().Write("Ad shown: mediation interstitial");
  network_.After(network_.settings().delays.open, [this] { PlayInterstitial(); });
}

void LocalMediationAds::PlayInterstitial() {
  const AdSettings& settings = network_.settings();
  if (settings.videoOutcome == VideoOutcome::Failed) {
    // Emptied before the event, so a handler may load the next interstitial at once. A failed
    // advert raises neither opened nor closed.
    interstitial_ = Slot::kEmpty;
    InterstitialAdShowFailedEvent.Raise(kShowFailedError);
    return;
  }
  InterstitialAdOpenedEvent.Raise();
  InterstitialAdShowSucceededEvent.Raise();
  if (AdScreen* screen = network_.screen()) {
    // The ending is ignored: an interstitial pays nothing, so it closes the same way whether
    // watched or skipped.
    screen->Show({AdFormat::Interstitial, settings.delays.interstitial, 0.0}, [this](AdEnding) {
      network_.After(0.0, [this] {
        interstitial_ = Slot::kEmpty;
        InterstitialAdClosedEvent.Raise();
      });
    });
    return;
  }
  const double watched = settings.videoOutcome == VideoOutcome::Skipped
                             ? settings.delays.skip
                             : settings.delays.interstitial;
  network_.After(watched, [this] {
    interstitial_ = Slot::kEmpty;
    InterstitialAdClosedEvent.Raise();
  });
}

void LocalMediationAds::ShowRewardedVideo() {
  // The video still counts as available until PlayRewardedVideo runs, so rewardedPlaying_ is what
  // refuses a second show during the opening delay.
  if (!rewardedAvailable_ || rewardedPlaying_) {
    network_.After(0.0, [this] { RewardedVideoAdShowFailedEvent.Raise(kNoFillError); });
    return;
  }
  rewardedPlaying_ = true;
  ++rewardedVideosShown_;
  host_.log().Write("Ad shown: mediation rewarded video");
  network_.After(network_.settings().delays.open, [this] { PlayRewardedVideo(); });
}

void LocalMediationAds::PlayRewardedVideo() {
  const AdSettings& settings = network_.settings();
  const VideoOutcome outcome = settings.videoOutcome;
  // Runs last on each path, freeing the player and queuing the next fill.
  auto finished = [this] {
    rewardedPlaying_ = false;
    FillRewardedVideo(network_.settings().delays.load);
  };
  if (outcome == VideoOutcome::Failed) {
    SetRewardedAvailable(false);
    RewardedVideoAdShowFailedEvent.Raise(kShowFailedError);
    finished();
    return;
  }
  RewardedVideoAdOpenedEvent.Raise();
  // Has to drop to false before the refill: SetRewardedAvailable ignores an unchanged value, so
  // the next video would otherwise raise no availability event.
  SetRewardedAvailable(false);
  RewardedVideoAdStartedEvent.Raise();
  if (AdScreen* screen = network_.screen()) {
    // In a window the player decides: a skipped video pays nothing.
    screen->Show({AdFormat::Video, settings.delays.video, settings.delays.skip},
                 [this, finished](AdEnding ending) {
                   // Queued on the network rather than raised inside the screen's callback. The
                   // closed event comes for both endings, the reward only for a watched video and
                   // before the close.
                   network_.After(0.0, [this, finished, ending] {
                     if (ending == AdEnding::Watched) {
                       RewardedVideoAdEndedEvent.Raise();
                       RewardedVideoAdRewardedEvent.Raise(Placement());
                     }
                     RewardedVideoAdClosedEvent.Raise();
                     finished();
                   });
                 });
    return;
  }
  if (outcome == VideoOutcome::Skipped) {
    network_.After(settings.delays.skip, [this, finished] {
      RewardedVideoAdClosedEvent.Raise();
      finished();
    });
    return;
  }
  network_.After(settings.delays.video, [this, finished] {
    RewardedVideoAdEndedEvent.Raise();
    RewardedVideoAdRewardedEvent.Raise(Placement());
    RewardedVideoAdClosedEvent.Raise();
    finished();
  });
}

// Reads the settings at payout, so a reward changed while the video plays is the one paid.
AdPlacement LocalMediationAds::Placement() const {
  const AdSettings& settings = network_.settings();
  return {settings.rewardedPlacement, settings.rewardName, settings.rewardAmount};
}

void LocalMediationAds::LoadBanner(BannerSize size, BannerPosition position) {
  network_.Cancel(bannerAnswer_);
  ++bannerRequests_;
  bannerSize_ = size;
  bannerPosition_ = position;
  // Fixed at the time of the call: an Init during the delay does not save a banner asked for
  // before it.
  const bool ready = initialised_;
  // A banner already on screen keeps counting as shown while its replacement loads.
  if (banner_ != Slot::kShowing) banner_ = Slot::kLoading;
  bannerAnswer_ = network_.After(network_.settings().delays.banner, [this, ready] {
    if (ready && network_.HasBannerFill()) {
      banner_ = Slot::kShowing;
      if (AdScreen* screen = network_.screen()) {
        screen->ShowBanner(AdBannerSlot::Mediation, BannerFor(bannerSize_, bannerPosition_));
      }
      BannerAdLoadedEvent.Raise();
    } else {
      // A failed load also takes down the banner that was showing before it.
      banner_ = Slot::kEmpty;
      if (AdScreen* screen = network_.screen()) screen->HideBanner(AdBannerSlot::Mediation);
      BannerAdLoadFailedEvent.Raise(ready ? kNoFillError : kNotInitialisedError);
    }
  });
}

// Cancelling the pending answer keeps a late load from bringing the banner back.
void LocalMediationAds::DestroyBanner() {
  network_.Cancel(bannerAnswer_);
  banner_ = Slot::kEmpty;
  if (AdScreen* screen = network_.screen()) screen->HideBanner(AdBannerSlot::Mediation);
}

}  // namespace ds
