#include "services/in_app_reviews.h"

#include "platform/app/application.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"

namespace ds {

void InAppReviews::Describe(TypeBuilder<InAppReviews>& t) {
  t.Op("KickStart_RequestReview", &InAppReviews::KickStart_RequestReview)
      .Op("InAppReview_RateUs", &InAppReviews::InAppReview_RateUs)
      .Op("RateUsThroughLink", &InAppReviews::RateUsThroughLink);
}

void InAppReviews::OnFirstFrame() {
  KickStart_RequestReview();
}

void InAppReviews::KickStart_RequestReview() {
  review = ReviewManager::Create(host());
  StartSequence(RequestReview(), "RequestReview");
}

void InAppReviews::InAppReview_RateUs() {
  StartSequence(LaunchReview(), "LaunchReview");
}

void InAppReviews::RateUsThroughLink() {
  Application& app = host().Service<Application>();
  app.OpenURL(app.StoreListing());
}

Sequence InAppReviews::RequestReview() {
  auto request = review->RequestReviewFlow();
  co_await WaitUntil(request);
  if (request->error() != ReviewErrorCode::NoError) {
    log().Write(kRequestFailed);
    co_return;
  }
  _reviewInfo = request->result();
}

// The token is spent whatever the launch gave: the next tap needs a new one.
Sequence InAppReviews::LaunchReview() {
  auto launch = Client().LaunchReviewFlow(_reviewInfo);
  co_await WaitUntil(launch);
  _reviewInfo = {};
  if (launch->error() != ReviewErrorCode::NoError) RateUsThroughLink();
}

// A tap can come before the first frame (a button shown and tapped at once);
// it then launches with a client of its own and no token.
ReviewManager& InAppReviews::Client() {
  if (!review) review = ReviewManager::Create(host());
  return *review;
}

}  // namespace ds
