#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/host.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/direct_ads.h"

namespace ds {

// The direct ad SDK on the local ad network. Its placements (video ones and
// banner ones) come from the ad settings; each video placement holds one
// advert, refilled after every show. Every advert it starts showing writes
// "Ad shown: direct <placement>" to the host's debug log.
class LocalDirectAds : public DirectAds, public HostService {
 public:
  explicit LocalDirectAds(Host& host);

  bool IsSupported() const override { return supported_; }
  bool IsInitialized() const override { return initialised_; }
  void AddListener(DirectAdsListener& listener) override;
  void RemoveListener(DirectAdsListener& listener) override;
  void Initialize(std::string_view gameId, bool testMode) override;

  bool IsReady(std::string_view placementId = {}) const override;
  void Show(std::string_view placementId = {}) override;

  void SetMetaData(const AdMetaData& metaData) override { metaData_.push_back(metaData); }

  void SetBannerPosition(DirectBannerPosition position) override { bannerPosition_ = position; }
  void ShowBanner(std::string_view placementId) override;
  void HideBanner() override;

  // What tests set and check.
  void SetSupported(bool supported) { supported_ = supported; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  // Every metadata record in the order set, and the latest value of one key.
  const std::vector<AdMetaData>& metaData() const { return metaData_; }
  std::optional<std::string> MetaDataValue(const std::string& category,
                                           const std::string& key) const;
  bool bannerShown() const { return bannerShown_; }
  const std::string& bannerPlacement() const { return bannerPlacement_; }
  DirectBannerPosition bannerPosition() const { return bannerPosition_; }
  // Placement ids in the order they were shown.
  const std::vector<std::string>& shown() const { return shown_; }
  // Tells every listener something the network did not do itself: a
  // scenario raising one of the SDK's events by name.
  void RaiseToListeners(const std::function<void(DirectAdsListener&)>& call);

 private:
  enum class Slot { kEmpty, kReady, kShowing };

  std::string Resolve(std::string_view placementId) const;
  bool IsVideoPlacement(const std::string& id) const;
  bool IsBannerPlacement(const std::string& id) const;
  void Fill(const std::string& id, double delay);
  void Play(const std::string& id);
  void Finish(const std::string& id, ShowResult result);
  void ReportError(std::string message);
  template <class F>
  void Notify(F call);

  Host& host_;  // its debug log tells testers each advert shown
  AdNetwork& network_;
  bool supported_;
  bool initialised_ = false;
  std::string gameId_;
  bool testMode_ = false;
  std::vector<DirectAdsListener*> listeners_;
  std::map<std::string, Slot, std::less<>> slots_;
  std::vector<AdMetaData> metaData_;
  std::vector<std::string> shown_;
  DirectBannerPosition bannerPosition_ = DirectBannerPosition::BottomCenter;
  bool bannerShown_ = false;
  bool bannerLoaded_ = false;
  std::string bannerPlacement_;
  RealTimeQueue::Id bannerAnswer_ = 0;
};

}  // namespace ds
