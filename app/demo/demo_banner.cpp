/*
 * Starts a timed sequence on the first frame that sets the label before activating the banner, so
 * the banner does not appear with its earlier text.
 */
#include "app/demo/demo_banner.h"

#include "platform/engine/debug_log.h"

namespace ds::demo {

void DemoBanner::Describe(TypeBuilder<DemoBanner>& t) {
  t.Field("banner", &DemoBanner::banner)
      .Field("label", &DemoBanner::label)
      .Field("delay", &DemoBanner::delay)
      .Op("ShowAfter", &DemoBanner::ShowAfter);
}

void DemoBanner::OnFirstFrame() {
  StartSequence(ShowAfter(delay), "ShowAfter");
}

Sequence DemoBanner::ShowAfter(float seconds) {
  co_await WaitSeconds(seconds);
  label->text = "Go!";
  banner->SetActive(true);
  log().Write("Banner: Go!");
}

}  // namespace ds::demo
