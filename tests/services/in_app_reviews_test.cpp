/*
 * Drives the rating button inside a host and checks which of two ends a tap reaches: the review
 * dialog or the store listing. The button's first frame asks the review service for a token, the
 * answer arrives after a delay, and a launched dialog uses the token up. The tests therefore vary
 * the order of first frame, answer and tap, then read the result from the service's dialogs and
 * the application's opened URLs.
 */
#include "services/in_app_reviews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/sdk/review_service.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// The rating button on a host whose review service answers after `kDelay`
// real seconds, as the test's outcomes say.
class InAppReviewsTest : public ::testing::Test {
 protected:
  InAppReviewsTest() { service.SetDelay(kDelay); }

  // When this returns the request is out but its answer is still due, so a test that needs a token
  // calls Answer() next.
  InAppReviews& Button() {
    InAppReviews& button = host.world().CreateObject("Rate").AddComponent<InAppReviews>();
    host.RunFrames(1);  // its first frame asks for a token
    return button;
  }
  // Long enough for any answer to arrive.
  void Answer() { host.RunSeconds(2 * kDelay); }
  const std::vector<std::string>& Opened() { return host.Service<Application>().openedUrls(); }
  std::string Listing() { return host.Service<Application>().StoreListing(); }

  static constexpr double kDelay = 0.3;
  Host host{QuietOptions()};
  // Members are built in declaration order, so host must stay above this line, which asks it for
  // the service.
  ReviewService& service = host.Service<ReviewService>();
};

TEST_F(InAppReviewsTest, ATapLaunchesTheDialogWithTheTokenAskedForOnStart) {
  InAppReviews& button = Button();
  EXPECT_EQ(service.requests(), 1);
  Answer();
  ASSERT_FALSE(button.reviewInfo().empty());
  // A copy, because the tap below empties reviewInfo.
  const std::string token = button.reviewInfo().token;

  button.InAppReview_RateUs();
  Answer();
  EXPECT_EQ(service.dialogsShown(), std::vector<std::string>{token});
  EXPECT_TRUE(button.reviewInfo().empty());
  EXPECT_TRUE(Opened().empty());
}

TEST_F(InAppReviewsTest, WhateverKeepsTheDialogFromShowingOpensTheStoreListing) {
  struct Case {
    const char* what;
    ReviewErrorCode request;
    ReviewErrorCode launch;
    bool tapBeforeTheAnswer;
  };
  for (const Case& c : {
           Case{"the launch fails", ReviewErrorCode::NoError, ReviewErrorCode::InternalError,
                false},
           Case{"no token: the request failed", ReviewErrorCode::ApiNotAvailable,
                ReviewErrorCode::NoError, false},
           Case{"no token yet: tapped before the answer", ReviewErrorCode::NoError,
                ReviewErrorCode::NoError, true},
       }) {
    SCOPED_TRACE(c.what);
    // Each case gets its own host, hiding the fixture's, so that URLs, dialogs and log lines from
    // one case cannot satisfy the next.
    Host host{QuietOptions()};
    ReviewService& service = host.Service<ReviewService>();
    service.SetDelay(kDelay);
    // The outcomes are set before the first frame because the request goes out there.
    service.SetRequestOutcome(c.request);
    service.SetLaunchOutcome(c.launch);
    InAppReviews& button = host.world().CreateObject("Rate").AddComponent<InAppReviews>();
    host.RunFrames(1);
    if (!c.tapBeforeTheAnswer) host.RunSeconds(2 * kDelay);
    button.InAppReview_RateUs();
    EXPECT_TRUE(host.Service<Application>().openedUrls().empty());  // only once it has answered
    host.RunSeconds(2 * kDelay);
    EXPECT_EQ(host.Service<Application>().openedUrls(),
              std::vector<std::string>{host.Service<Application>().StoreListing()});
    EXPECT_TRUE(service.dialogsShown().empty());
    // The request-failed message belongs to the second case alone; a failed launch or an early tap
    // opens the listing without logging it.
    EXPECT_EQ(host.log().Contains(InAppReviews::kRequestFailed),
              c.request != ReviewErrorCode::NoError);
  }
}

TEST_F(InAppReviewsTest, TheSecondTapHasNoTokenLeftAndEndsInTheStoreListing) {
  InAppReviews& button = Button();
  Answer();
  button.InAppReview_RateUs();
  Answer();
  button.InAppReview_RateUs();
  Answer();
  EXPECT_EQ(service.dialogsShown().size(), 1u);
  EXPECT_EQ(Opened(), std::vector<std::string>{Listing()});

  // A new request gives the button a token again.
  button.KickStart_RequestReview();
  Answer();
  button.InAppReview_RateUs();
  Answer();
  // One request from the first frame and one from KickStart_RequestReview; the taps themselves ask
  // for nothing.
  EXPECT_EQ(service.requests(), 2);
  EXPECT_EQ(service.dialogsShown().size(), 2u);
  EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(InAppReviewsTest, ATapBeforeTheButtonsFirstFrameLaunchesWithoutAToken) {
  InAppReviews& button = host.world().CreateObject("Rate").AddComponent<InAppReviews>();
  button.InAppReview_RateUs();
  Answer();
  EXPECT_EQ(Opened(), std::vector<std::string>{Listing()});
  // Answer() runs that first frame, so the early tap neither replaces the request nor adds a
  // second one.
  EXPECT_EQ(service.requests(), 1);  // its first frame still asked for one
}

}  // namespace
}  // namespace ds::testing
