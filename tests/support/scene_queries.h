#pragma once

#include <stdexcept>
#include <string>

#include "core/save_key.h"
#include "platform/engine/host.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace ds::testing {

// What a scene test asks of the live scene: objects by path, their
// components, whether they show, and the save keys. A missing object or
// component fails the test with its path instead of crashing it.
class SceneQueries {
 protected:
  explicit SceneQueries(Host& host) : host_(host) {}

  GameObject& Object(const std::string& path) {
    GameObject* object = host_.world().FindByPath(path);
    if (object == nullptr) throw std::runtime_error("no object '" + path + "'");
    return *object;
  }
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  template <class T>
  T& Component(const std::string& path) {
    T* found = Object(path).GetComponent<T>();
    if (found == nullptr) throw std::runtime_error("'" + path + "' lacks the component");
    return *found;
  }
  int Read(const IntKey& key) { return Get(host_.store(), key); }
  void Write(const IntKey& key, int value) { Set(host_.store(), key, value); }
  bool Logged(const std::string& text) { return host_.log().Contains(text); }

 private:
  Host& host_;
};

}  // namespace ds::testing
