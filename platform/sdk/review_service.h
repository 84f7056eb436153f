#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/host.h"
#include "platform/sdk/real_time_queue.h"
#include "platform/sdk/review_operation.h"

namespace ds {

// The store's review service on this device: tests set how requests and
// launches end and how long they take (real seconds); results arrive on the
// frame loop. Each request hands out a fresh token, good for one launch.
class ReviewService : public HostService {
 public:
  explicit ReviewService(Host& host) : queue_(host) {}

  void SetRequestOutcome(ReviewErrorCode error) { requestOutcome_ = error; }
  void SetLaunchOutcome(ReviewErrorCode error) { launchOutcome_ = error; }
  void SetDelay(double seconds) { delay_ = seconds; }
  ReviewErrorCode requestOutcome() const { return requestOutcome_; }
  ReviewErrorCode launchOutcome() const { return launchOutcome_; }
  double delay() const { return delay_; }

  std::shared_ptr<const ReviewOperation> Request();
  std::shared_ptr<const ReviewOperation> Launch(const ReviewInfo& info);

  int requests() const { return requests_; }
  // Tokens of the launches that showed the dialog.
  const std::vector<std::string>& dialogsShown() const { return dialogsShown_; }

 private:
  RealTimeQueue queue_;
  ReviewErrorCode requestOutcome_ = ReviewErrorCode::NoError;
  ReviewErrorCode launchOutcome_ = ReviewErrorCode::NoError;
  double delay_ = 0.3;
  int requests_ = 0;
  std::set<std::string> unusedTokens_;
  std::vector<std::string> dialogsShown_;
};

}  // namespace ds
