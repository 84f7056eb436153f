/*
 * Plays out video and banner adverts through delayed callbacks on the ad network and reports their
 * progress to the registered listeners. A video placement goes round a cycle: Fill makes its slot
 * ready, Show claims it, Play runs the video, and Finish empties the slot and calls Fill again.
 * Initialize has to come first, since it starts the first fills. Banners stand apart from the
 * slots and share one pending answer, one loaded placement and one position.
 */
#include "platform/sdk/local_direct_ads.h"

#include <algorithm>

namespace ds {

namespace {

// A phone's 320 x 50 banner on the landscape canvas.
AdBanner BannerAt(DirectBannerPosition position) {
  // The height fraction counts upward, so TopRight gives {1, 1} and BottomCenter {0.5, 0}.
  switch (position) {
    case DirectBannerPosition::TopLeft:
      return {{0.0f, 1.0f}};
    case DirectBannerPosition::TopCenter:
      return {{0.5f, 1.0f}};
    case DirectBannerPosition::TopRight:
      return {{1.0f, 1.0f}};
    case DirectBannerPosition::Center:
      return {{0.5f, 0.5f}};
    case DirectBannerPosition::BottomLeft:
      return {{0.0f, 0.0f}};
    case DirectBannerPosition::BottomCenter:
      return {{0.5f, 0.0f}};
    case DirectBannerPosition::BottomRight:
      return {{1.0f, 0.0f}};
  }
  return {};
}

}  // namespace

// supported_ is read through network_, so network_ must stay declared before it. The setting is
// copied once; later only SetSupported changes it.
LocalDirectAds::LocalDirectAds(Host& host)
    : host_(host),
      network_(host.Service<AdNetwork>()),
      supported_(network_.settings().directSupported) {}

// Adding a listener twice keeps one entry, so it hears each event once. Only the pointer is kept:
// a listener must be removed before it is destroyed.
void LocalDirectAds::AddListener(DirectAdsListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
    listeners_.push_back(&listener);
  }
}

void LocalDirectAds::RemoveListener(DirectAdsListener& listener) {
  std::erase(listeners_, &listener);
}

template <class F>
void LocalDirectAds::Notify(F call) {
  // A listener may remove itself or another one from inside its callback.
  std::vector<DirectAdsListener*> snapshot = listeners_;
  // Walks the copy but checks the live list before each call. With A, B and C registered, if A
  // removes B, only A and C are called; a listener added meanwhile waits for the next event.
  for (DirectAdsListener* listener : snapshot) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
      call(*listener);
    }
  }
}

void LocalDirectAds::RaiseToListeners(const std::function<void(DirectAdsListener&)>& call) {
  Notify(call);
}

void LocalDirectAds::ReportError(std::string message) {
  network_.After(0.0, [this, message = std::move(message)] {
    Notify([&](DirectAdsListener& l) { l.OnDirectAdsDidError(message); });
  });
}

// A repeated call keeps the first game id and test mode, and starts no second round of fills.
void LocalDirectAds::Initialize(std::string_view gameId, bool testMode) {
  if (!supported_) return ReportError("Direct ads are not supported on this device");
  if (initialised_) return;
  initialised_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
  for (const std::string& id : network_.settings().directPlacements) {
    slots_[id] = Slot::kEmpty;
    Fill(id, network_.settings().delays.init);
  }
}

// Without fill the slot stays empty and another try is queued, with no limit: an init delay of 2
// and a load delay of 5 give tries at 2, 7 and 12.
void LocalDirectAds::Fill(const std::string& id, double delay) {
  network_.After(delay, [this, id] {
    if (slots_[id] != Slot::kEmpty) return;
    if (!network_.HasFill()) return Fill(id, network_.settings().delays.load);  // tries again
    // Set before the listeners are told, so one of them may call Show from its callback.
    slots_[id] = Slot::kReady;
    Notify([&](DirectAdsListener& l) { l.OnDirectAdsReady(id); });
  });
}

std::string LocalDirectAds::Resolve(std::string_view placementId) const {
  return placementId.empty() ? network_.settings().directDefaultPlacement
                             : std::string(placementId);
}

bool LocalDirectAds::IsVideoPlacement(const std::string& id) const {
  const auto& ids = network_.settings().directPlacements;
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool LocalDirectAds::IsBannerPlacement(const std::string& id) const {
  const auto& ids = network_.settings().directBannerPlacements;
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Looks the slot up with find, so asking about an unknown placement answers false and adds no
// slot.
bool LocalDirectAds::IsReady(std::string_view placementId) const {
  auto slot = slots_.find(Resolve(placementId));
  return initialised_ && slot != slots_.end() && slot->second == Slot::kReady;
}

void LocalDirectAds::Show(std::string_view placementId) {
  const std::string id = Resolve(placementId);
  if (!IsReady(id)) {
    const bool known = IsVideoPlacement(id);
    network_.After(0.0, [this, id, known] {
      Notify([&](DirectAdsListener& l) {
        l.OnDirectAdsDidError(known ? "Placement " + id + " is not ready"
                                    : "Placement " + id + " does not exist");
      });
      // A refused show still ends in a Failed finish, so a caller waiting for the finish gets an
      // answer.
      Notify([&](DirectAdsListener& l) { l.OnDirectAdsDidFinish(id, ShowResult::Failed); });
    });
    return;
  }
  // Claimed before the opening delay, so a second Show during that delay is refused as not ready.
  slots_[id] = Slot::kShowing;
  shown_.push_back(id);
  host_.log().Write("Ad shown: direct " + id);
  network_.After(network_.settings().delays.open, [this, id] { Play(id); });
}

void LocalDirectAds::Play(const std::string& id) {
  const AdSettings& settings = network_.settings();
  Notify([&](DirectAdsListener& l) { l.OnDirectAdsDidStart(id); });
  // Checked before the screen, so a Failed outcome applies with or without a window; Skipped is
  // read only without one.
  if (settings.videoOutcome == VideoOutcome::Failed) {
    Notify([&](DirectAdsListener& l) { l.OnDirectAdsDidError("Video failed to play"); });
    return Finish(id, ShowResult::Failed);
  }
  if (AdScreen* screen = network_.screen()) {
    // In a window the player decides: a skipped video pays nothing.
    screen->Show(
        {AdFormat::Video, settings.delays.video, settings.delays.skip},
        [this, id](AdEnding ending) {
          network_.After(0.0, [this, id, ending] {
            Finish(id, ending == AdEnding::Watched ? ShowResult::Finished : ShowResult::Skipped);
          });
        });
    return;
  }
  if (settings.videoOutcome == VideoOutcome::Skipped) {
    network_.After(settings.delays.skip, [this, id] { Finish(id, ShowResult::Skipped); });
  } else {
    network_.After(settings.delays.video, [this, id] { Finish(id, ShowResult::Finished); });
  }
}

// The slot is emptied before the listeners hear of it, so a Show from inside the callback is
// refused until the refill arrives. Fill also needs it empty, or it would give up.
void LocalDirectAds::Finish(const std::string& id, ShowResult result) {
  slots_[id] = Slot::kEmpty;
  Notify([&](DirectAdsListener& l) { l.OnDirectAdsDidFinish(id, result); });
  Fill(id, network_.settings().delays.load);
}

// Searches from the newest record back and passes over those without the key. After a=1, b=2 and
// a=3 in one category, a gives 3 and b gives 2.
std::optional<std::string> LocalDirectAds::MetaDataValue(const std::string& category,
                                                         const std::string& key) const {
  for (auto it = metaData_.rbegin(); it != metaData_.rend(); ++it) {
    if (it->category != category) continue;
    if (auto value = it->Get(key)) return value;
  }
  return std::nullopt;
}

void LocalDirectAds::ShowBanner(std::string_view placementId) {
  const std::string id(placementId);
  if (!initialised_) return ReportError("Banner " + id + " shown before initialisation");
  if (!IsBannerPlacement(id)) return ReportError("Banner placement " + id + " does not exist");
  if (bannerLoaded_ && bannerPlacement_ == id) {
    bannerShown_ = true;  // a hidden banner comes back without a new load
    if (AdScreen* screen = network_.screen()) {
      screen->ShowBanner(AdBannerSlot::Direct, BannerAt(bannerPosition_));
    }
    return;
  }
  // A newer request replaces one still waiting. The position is read when the answer comes, so a
  // change made during the delay still counts.
  network_.Cancel(bannerAnswer_);
  bannerAnswer_ = network_.After(network_.settings().delays.banner, [this, id] {
    if (!network_.HasBannerFill()) {
      Notify([&](DirectAdsListener& l) { l.OnDirectAdsDidError("Banner " + id + ": no fill"); });
      return;
    }
    bannerLoaded_ = true;
    bannerShown_ = true;
    bannerPlacement_ = id;
    if (AdScreen* screen = network_.screen()) {
      screen->ShowBanner(AdBannerSlot::Direct, BannerAt(bannerPosition_));
    }
  });
}

// Cancelling stops a pending load from showing a banner after the hide. bannerLoaded_ stays set,
// so the same placement can return at once.
void LocalDirectAds::HideBanner() {
  network_.Cancel(bannerAnswer_);
  bannerShown_ = false;
  if (AdScreen* screen = network_.screen()) screen->HideBanner(AdBannerSlot::Direct);
}

}  // namespace ds
