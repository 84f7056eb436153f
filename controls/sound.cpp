/*
 * Marks its object on the first frame to survive scene loads; it registers no fields.
 */
#include "controls/sound.h"

#include "platform/engine/host.h"
#include "platform/engine/world.h"

namespace ds {

void Sound::Describe(TypeBuilder<Sound>&) {}

void Sound::OnFirstFrame() {
  host().world().SurviveSceneLoads(gameObject());
}

}  // namespace ds
