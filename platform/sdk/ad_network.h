#pragma once

#include <filesystem>
#include <functional>

#include "platform/engine/host.h"
#include "platform/sdk/ad_screen.h"
#include "platform/sdk/ad_settings.h"
#include "platform/sdk/real_time_queue.h"

namespace ds {

// The local ad network behind both ad SDKs: whether it has adverts to give,
// how videos end and how long each answer takes. It starts from
// <content>/settings/ads.yaml when there is one; tests change it through the
// setters, and a change applies to answers given after it. Offline (the
// application's reachability) nothing fills.
class AdNetwork : public HostService {
 public:
  explicit AdNetwork(Host& host);

  const AdSettings& settings() const { return settings_; }
  void SetSettings(AdSettings settings) { settings_ = std::move(settings); }
  // Logs each error and keeps the current settings when the file is bad.
  bool LoadSettings(const std::filesystem::path& file);

  void SetFill(bool fill) { settings_.fill = fill; }
  void SetBannerFill(bool fill) { settings_.bannerFill = fill; }
  void SetVideoOutcome(VideoOutcome outcome) { settings_.videoOutcome = outcome; }
  void SetDelays(const AdDelays& delays) { settings_.delays = delays; }

  // Whether a request answered now gets an advert: the settings allow it and
  // the device is online.
  bool HasFill() const { return settings_.fill && Online(); }
  bool HasBannerFill() const { return settings_.bannerFill && Online(); }

  // Answers arrive through here, in real time on the frame loop.
  RealTimeQueue::Id After(double seconds, std::function<void()> event) {
    return queue_.After(seconds, std::move(event));
  }
  void Cancel(RealTimeQueue::Id id) { queue_.Cancel(id); }
  std::size_t pendingAnswers() const { return queue_.pending(); }

  // The window's advert panel, while there is one: full-screen adverts then
  // last until the player closes them or their countdown ends.
  void AttachScreen(AdScreen* screen) { screen_ = screen; }
  void DetachScreen(const AdScreen* screen) {
    if (screen_ == screen) screen_ = nullptr;
  }
  AdScreen* screen() const { return screen_; }

 private:
  bool Online() const;

  Host& host_;
  AdSettings settings_;
  RealTimeQueue queue_;
  AdScreen* screen_ = nullptr;
};

}  // namespace ds
