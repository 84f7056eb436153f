#include "tests/guide/blinker.h"

#include "platform/engine/type_registry.h"

namespace ds::guide {

void Blinker::Describe(TypeBuilder<Blinker>& t) {
  t.Field("light", &Blinker::light)
      .Field("interval", &Blinker::interval)
      .Field("blinks", &Blinker::blinks)
      .Op("Toggle", &Blinker::Toggle)
      .Op("SetInterval", &Blinker::SetInterval);
}

void Blinker::OnEnabled() {
  InvokeRepeating("Toggle", interval, interval);
}

// Delayed calls outlive a disabled component; a switched-off light stops.
void Blinker::OnDisabled() {
  CancelInvoke();
}

void Blinker::Toggle() {
  light->SetActive(!light->activeSelf());  // an unset light logs one line, no crash
  ++blinks;
}

void Blinker::SetInterval(float seconds) {
  interval = seconds;
  CancelInvoke();
  InvokeRepeating("Toggle", seconds, seconds);
}

void RegisterGuideTypes() {
  TypeRegistry::Global().Add<Blinker>();
}

}  // namespace ds::guide
