#include "mission/object_respawn.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"

namespace ds {

void ObjectRespawn::Describe(TypeBuilder<ObjectRespawn>& t) {
  t.Field("PrefebObj", &ObjectRespawn::PrefebObj);
}

// A copy that is being destroyed still counts until the end of its frame, so
// the new one comes on the frame after.
void ObjectRespawn::OnFrame() {
  if (gameObject().childCount() > 0) return;
  // Without a template there is nothing to keep: say so once, not every frame.
  if (!PrefebObj) {
    if (!warned_)
      log().Write("'" + gameObject().Path() + "' ObjectRespawn has no PrefebObj to copy");
    warned_ = true;
    return;
  }
  host().scenes().templates().Instantiate(PrefebObj, transform().position(),
                                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &gameObject());
}

}  // namespace ds
