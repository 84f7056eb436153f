#pragma once

namespace ds {

// Registers the armory's components (store, upgrades, showroom, vest), so
// scenes can use them.
void RegisterArmoryTypes();

}  // namespace ds
