#include "controls/randomwidget.h"

#include "platform/engine/random.h"
#include "platform/engine/world.h"

namespace ds {

void randomwidget::Describe(TypeBuilder<randomwidget>& t) {
  t.Field("games1", &randomwidget::games1).Field("games2", &randomwidget::games2);
}

// A list too short for its pick costs one log line; the other list still shows one.
void randomwidget::OnFirstFrame() {
  World& world = gameObject().world();
  world.Guarded(*this, "OnFirstFrame", [&] { ShowOneOfFirstTwo(games1); });
  world.Guarded(*this, "OnFirstFrame", [&] { ShowOneOfFirstTwo(games2); });
}

void randomwidget::ShowOneOfFirstTwo(Array<ObjectRef>& objects) {
  const int pick = random().Range(0, 2);
  objects[pick]->SetActive(true);
}

}  // namespace ds
