#pragma once

#include <string>

namespace ds {

// How a shown placement ended.
enum class ShowResult { Failed, Skipped, Finished };

// What the direct ad SDK tells its listeners, on the frame loop.
class DirectAdsListener {
 public:
  virtual ~DirectAdsListener() = default;
  virtual void OnDirectAdsReady(const std::string& placementId) = 0;
  virtual void OnDirectAdsDidError(const std::string& message) = 0;
  virtual void OnDirectAdsDidStart(const std::string& placementId) = 0;
  virtual void OnDirectAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace ds
