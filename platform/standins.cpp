/*
 * Adds eleven component types, from UI widgets to lights, to the one global registry, which is why
 * the function needs no argument and returns nothing.
 */
#include "platform/standins.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/engine/type_registry.h"
#include "platform/navigation/nav_agent.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ds {

void RegisterStandInTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<Text>();
  registry.Add<Slider>();
  registry.Add<Image>();
  registry.Add<Button>();
  registry.Add<RectTransform>();
  registry.Add<AudioSource>();
  registry.Add<Animator>();
  registry.Add<Camera>();
  registry.Add<NavAgent>();
  registry.Add<MeshRenderer>();
  registry.Add<Light>();
}

}  // namespace ds
