/*
 * Answers review requests and launches after a delay, through one real-time queue. The outcome is
 * fixed when the call is made, but tokens are issued and spent only on delivery.
 */
#include "platform/sdk/review_service.h"

namespace ds {

std::shared_ptr<const ReviewOperation> ReviewService::Request() {
  auto operation = std::make_shared<ReviewOperation>();
  const int number = ++requests_;
  const ReviewErrorCode outcome = requestOutcome_;
  queue_.After(delay_, [this, operation, number, outcome] {
    if (outcome != ReviewErrorCode::NoError) return operation->Complete(outcome);
    ReviewInfo info{"review-info-" + std::to_string(number)};
    // A refused request still uses up a number but issues no token.
    unusedTokens_.insert(info.token);
    operation->Complete(ReviewErrorCode::NoError, info);
  });
  return operation;
}

std::shared_ptr<const ReviewOperation> ReviewService::Launch(const ReviewInfo& info) {
  auto operation = std::make_shared<ReviewOperation>();
  const ReviewErrorCode outcome = launchOutcome_;
  queue_.After(delay_, [this, operation, token = info.token, outcome] {
    // The token is spent even when the set outcome then makes the launch fail.
    if (unusedTokens_.erase(token) == 0)
      return operation->Complete(ReviewErrorCode::InvalidRequest);
    if (outcome == ReviewErrorCode::NoError) dialogsShown_.push_back(token);
    operation->Complete(outcome);
  });
  return operation;
}

}  // namespace ds
