/*
 * Loads the saved tap count on creation and, on each tap, raises it in the store before updating
 * the label, playing the click and reporting.
 */
#include "app/demo/demo_counter.h"

#include "platform/engine/host.h"
#include "platform/sdk/analytics.h"

namespace ds::demo {

namespace {
constexpr std::string_view kTapsKey = "DemoTaps";
}  // namespace

void DemoCounter::Describe(TypeBuilder<DemoCounter>& t) {
  t.Field("label", &DemoCounter::label)
      .Field("click", &DemoCounter::click)
      .Field("taps", &DemoCounter::taps)
      .Op("Tap", &DemoCounter::Tap);
}

void DemoCounter::OnCreated() {
  taps = store().GetInt(kTapsKey);
  Show();
}

void DemoCounter::Tap() {
  // The count shown and reported is the one the store returns.
  taps = store().AddInt(kTapsKey, 1);
  Show();
  click->Play();
  host().Service<Analytics>().ReportEvent("demo_tap " + std::to_string(taps));
}

void DemoCounter::Show() {
  label->text = "Taps: " + std::to_string(taps);
}

}  // namespace ds::demo
