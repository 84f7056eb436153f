#pragma once

#include "platform/sdk/review_manager.h"
#include "platform/sdk/review_service.h"

namespace ds {

// A review client talking to the host's local review service.
class LocalReviewManager : public ReviewManager {
 public:
  explicit LocalReviewManager(ReviewService& service) : service_(service) {}

  std::shared_ptr<const ReviewOperation> RequestReviewFlow() override { return service_.Request(); }
  std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override {
    return service_.Launch(info);
  }

 private:
  ReviewService& service_;
};

}  // namespace ds
