#pragma once

#include <memory>

#include "platform/sdk/review_operation.h"

namespace ds {

class Host;

// A client of the store's in-app review flow.
class ReviewManager {
 public:
  virtual ~ReviewManager() = default;

  // A new client of the host's review service.
  static std::unique_ptr<ReviewManager> Create(Host& host);

  virtual std::shared_ptr<const ReviewOperation> RequestReviewFlow() = 0;
  // Launching with an empty or already used token fails with InvalidRequest.
  virtual std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace ds
