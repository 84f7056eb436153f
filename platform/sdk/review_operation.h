#pragma once

#include <string>
#include <utility>

#include "platform/engine/sequence.h"

namespace ds {

// Why the store's review service refused.
enum class ReviewErrorCode {
  NoError,
  ApiNotAvailable,
  PlayStoreNotFound,
  InvalidRequest,
  InternalError
};

// The token a review-info request gives, needed to launch the review dialog.
struct ReviewInfo {
  std::string token;
  bool empty() const { return token.empty(); }
};

// One asynchronous call to the review service; a sequence waits for it with
// WaitUntil. When done it holds the error, or NoError and (for a request)
// the review info.
class ReviewOperation : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  ReviewErrorCode error() const { return error_; }
  const ReviewInfo& result() const { return result_; }

  void Complete(ReviewErrorCode error, ReviewInfo result = {}) {
    error_ = error;
    result_ = std::move(result);
    done_ = true;
  }

 private:
  bool done_ = false;
  ReviewErrorCode error_ = ReviewErrorCode::NoError;
  ReviewInfo result_;
};

}  // namespace ds
