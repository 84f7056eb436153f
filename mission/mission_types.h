#pragma once

namespace ds {

// Registers the mission components, so scenes can use them.
void RegisterMissionTypes();

}  // namespace ds
