#pragma once

#include <functional>

namespace ds {

class GameObject;
class World;

// Every object active in the hierarchy, depth first in scene order: the
// order things are drawn in, so a later object draws over an earlier one.
void ForEachActive(const World& world, const std::function<void(GameObject&)>& visit);

}  // namespace ds
