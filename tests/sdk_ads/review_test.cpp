/*
 * Checks asking for a store review in two steps: a request yields a token, and launching the
 * dialog uses it up. Both steps return an operation that completes while frames run, 0.25 real
 * seconds later in these tests. The tests act through clients made by `ReviewManager::Create` and
 * set outcomes or read counters on the host's `ReviewService`. One test drives both steps from a
 * coroutine; the others run frames until an operation is done.
 */
#include <gtest/gtest.h>

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/sdk/review_manager.h"
#include "platform/sdk/review_service.h"
#include "tests/sdk_ads/sdk_test_host.h"

namespace ds::testing {
namespace {

// Asks and launches the way a rating button does: a sequence that waits for
// each answer.
class ReviewAsker : public Component {
 public:
  static constexpr std::string_view kTypeName = "ReviewAsker";
  static void Describe(TypeBuilder<ReviewAsker>&) {}

  // Suspends at each `co_await` until the operation is done, so the token is read only after the
  // request has answered. `review` is a member so that the manager lives through both waits.
  Sequence AskThenLaunch() {
    review = ReviewManager::Create(host());
    auto request = review->RequestReviewFlow();
    co_await WaitUntil(request);
    requestedAt = time().realtime();
    auto launch = review->LaunchReviewFlow(request->result());
    co_await WaitUntil(launch);
    launchedAt = time().realtime();
    launchError = launch->error();
  }

  std::unique_ptr<ReviewManager> review;
  // The -1 times and `InternalError` show that a step was not reached; a finished run replaces all
  // three.
  double requestedAt = -1.0;
  double launchedAt = -1.0;
  ReviewErrorCode launchError = ReviewErrorCode::InternalError;
};

class ReviewTest : public ::testing::Test, protected SdkTestHost {
 protected:
  ReviewTest() { service.SetDelay(0.25); }

  // Runs frames until `op` is done; the real seconds it took.
  double Await(const std::shared_ptr<const ReviewOperation>& op) {
    const double start = now();
    // Gives up after 100 frames, 12.5 s, so an operation that never completes cannot hang the
    // test.
    for (int i = 0; i < 100 && !op->isDone(); ++i) host.Frame(kFrame);
    return now() - start;
  }

  ReviewService& service = host.Service<ReviewService>();
  std::unique_ptr<ReviewManager> review = ReviewManager::Create(host);
};

TEST_F(ReviewTest, ARequestedTokenLaunchesTheDialogOnceInRealTime) {
  host.clock().SetTimeScale(0.0f);
  auto request = review->RequestReviewFlow();
  EXPECT_FALSE(request->isDone()) << "the answer comes on the frame loop";
  EXPECT_EQ(Await(request), 0.25);
  EXPECT_EQ(request->error(), ReviewErrorCode::NoError);
  ASSERT_FALSE(request->result().empty());

  auto launch = review->LaunchReviewFlow(request->result());
  EXPECT_EQ(Await(launch), 0.25);
  EXPECT_EQ(launch->error(), ReviewErrorCode::NoError);
  EXPECT_EQ(service.dialogsShown(), std::vector<std::string>{request->result().token});

  auto again = review->LaunchReviewFlow(request->result());
  Await(again);
  EXPECT_EQ(again->error(), ReviewErrorCode::InvalidRequest) << "a token is good for one launch";
  EXPECT_EQ(service.dialogsShown().size(), 1u);
}

TEST_F(ReviewTest, ASequenceWaitingForTheAnswersGoesOnWhileTheGameIsPaused) {
  host.clock().SetTimeScale(0.0f);
  ReviewAsker& asker = host.world().CreateObject("RateUs").AddComponent<ReviewAsker>();
  asker.StartSequence(asker.AskThenLaunch(), "AskThenLaunch");
  RunRealSeconds(1);
  // The launch starts in the frame the request answers, so the delays add up: 0.25 + 0.25 = 0.5.
  EXPECT_EQ(asker.requestedAt, 0.25);
  EXPECT_EQ(asker.launchedAt, 0.5);
  EXPECT_EQ(asker.launchError, ReviewErrorCode::NoError);
  EXPECT_EQ(service.dialogsShown().size(), 1u);
}

TEST_F(ReviewTest, AFailedRequestGivesNoToken) {
  service.SetRequestOutcome(ReviewErrorCode::PlayStoreNotFound);
  auto request = review->RequestReviewFlow();
  Await(request);
  EXPECT_EQ(request->error(), ReviewErrorCode::PlayStoreNotFound);
  EXPECT_TRUE(request->result().empty());
  EXPECT_EQ(service.requests(), 1);
}

TEST_F(ReviewTest, LaunchesFailWithoutATokenOrWhenTheStoreRefuses) {
  auto early = review->RequestReviewFlow();
  auto withoutToken = review->LaunchReviewFlow({});  // tapped before the request came back
  Await(withoutToken);
  EXPECT_EQ(withoutToken->error(), ReviewErrorCode::InvalidRequest);

  // Both operations were started in the same frame with the same delay, so waiting for the other
  // one has finished this one too.
  ASSERT_TRUE(early->isDone());
  // A token the service never issued is refused just like a missing one.
  auto forged = review->LaunchReviewFlow({"review-info-99"});
  Await(forged);
  EXPECT_EQ(forged->error(), ReviewErrorCode::InvalidRequest);

  service.SetLaunchOutcome(ReviewErrorCode::ApiNotAvailable);
  auto refused = review->LaunchReviewFlow(early->result());
  Await(refused);
  EXPECT_EQ(refused->error(), ReviewErrorCode::ApiNotAvailable);
  EXPECT_TRUE(service.dialogsShown().empty());
}

TEST_F(ReviewTest, ClientsShareTheHostsService) {
  auto other = ReviewManager::Create(host);
  auto request = review->RequestReviewFlow();
  Await(request);
  // Tokens are not tied to the client that requested them, so another client of the same host can
  // launch with this one.
  auto launch = other->LaunchReviewFlow(request->result());
  Await(launch);
  EXPECT_EQ(launch->error(), ReviewErrorCode::NoError);
}

}  // namespace
}  // namespace ds::testing
