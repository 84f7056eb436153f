#pragma once

#include <string_view>

namespace ds {

class Component;
class GameObject;
class World;

// Reaching a component whose class lives in a layer the caller may not
// include: by its registered type name, operation name or event field. A
// missing reference inside the callee ends only that call.

// The first component of the object whose registered type is `typeName`.
Component* FindComponentNamed(const GameObject& object, std::string_view typeName);
// The same on the first active object of the world that has one.
Component* FindComponentNamed(const World& world, std::string_view typeName);

// Runs an operation that takes no argument; false when the type has none.
bool CallOperation(Component& target, std::string_view operation);

// Raises the scene-event field `event`; false when the type has none.
bool RaiseEvent(Component& target, std::string_view event);

}  // namespace ds
