#pragma once

#include <functional>
#include <string>

#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/store/persistent_store.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {

// Adds a component to `object` with its fields set by `setUp` before it is
// created, as a scene file would set them.
template <class T>
T& AddCreated(GameObject& object, const std::function<void(T&)>& setUp = {}) {
  const bool wasActive = object.activeSelf();
  object.SetActive(false);
  T& component = object.AddComponent<T>();
  if (setUp) setUp(component);
  object.SetActive(wasActive);
  return component;
}

// A hidden object, as the screens' messages and panels start.
inline GameObject& Hidden(World& world, const std::string& name) {
  GameObject& object = world.CreateObject(name);
  object.SetActive(false);
  return object;
}

}  // namespace ds::testing
