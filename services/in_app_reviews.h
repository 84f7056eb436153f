#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/sequence.h"
#include "platform/engine/type_builder.h"
#include "platform/sdk/review_manager.h"

namespace ds {

// The rating button: it asks the store's review service for a review token as
// soon as it starts, and a tap launches the in-app rating dialog with it.
// Whenever the service cannot show the dialog (no token yet, a used one, the
// service failing) the tap opens the app's store listing instead. A token is
// good for one launch; only a new KickStart_RequestReview fetches another.
class InAppReviews : public Component {
 public:
  static constexpr std::string_view kTypeName = "InAppReviews";
  static void Describe(TypeBuilder<InAppReviews>& t);

  void OnFirstFrame() override;

  void KickStart_RequestReview();
  void InAppReview_RateUs();
  void RateUsThroughLink();

  const ReviewInfo& reviewInfo() const { return _reviewInfo; }

  static constexpr std::string_view kRequestFailed = "Error Using Review Cannot Be Launched !";

 private:
  Sequence RequestReview();
  Sequence LaunchReview();
  ReviewManager& Client();

  std::unique_ptr<ReviewManager> review;
  ReviewInfo _reviewInfo;
};

}  // namespace ds
