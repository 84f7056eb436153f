#include "combat/bullet_script.h"

#include "platform/engine/host.h"
#include "platform/engine/world.h"

namespace ds {

void BulletScript::Describe(TypeBuilder<BulletScript>& t) {
  t.Field("expiryTime", &BulletScript::expiryTime);
}

// The host's own delayed call: it outlives this component, so hiding the
// object or switching the component off does not keep it alive.
void BulletScript::OnFirstFrame() {
  host().calls().Schedule(expiryTime, [object = ObjectRef(&gameObject())] {
    if (GameObject* alive = object.Get()) alive->world().Destroy(*alive);
  });
}

}  // namespace ds
