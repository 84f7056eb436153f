#pragma once

#include <string_view>

#include "platform/sdk/ad_meta_data.h"
#include "platform/sdk/direct_ads_listener.h"

namespace ds {

class Host;

enum class DirectBannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Center,
  BottomLeft,
  BottomCenter,
  BottomRight
};

// The direct ad SDK as the game calls it. An empty placement id means the
// SDK's default placement. Results reach the listeners on the frame loop.
class DirectAds {
 public:
  virtual ~DirectAds() = default;

  // The host's SDK.
  static DirectAds& Get(Host& host);

  virtual bool IsSupported() const = 0;
  virtual bool IsInitialized() const = 0;
  // Listeners are not owned; remove one before it goes.
  virtual void AddListener(DirectAdsListener& listener) = 0;
  virtual void RemoveListener(DirectAdsListener& listener) = 0;
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;

  virtual bool IsReady(std::string_view placementId = {}) const = 0;
  virtual void Show(std::string_view placementId = {}) = 0;

  virtual void SetMetaData(const AdMetaData& metaData) = 0;

  virtual void SetBannerPosition(DirectBannerPosition position) = 0;
  virtual void ShowBanner(std::string_view placementId) = 0;
  // Hides without destroying: the next ShowBanner shows it again.
  virtual void HideBanner() = 0;
};

}  // namespace ds
