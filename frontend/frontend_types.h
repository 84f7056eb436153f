#pragma once

namespace ds {

// Registers the front end's components (consent, menus, level selection,
// loading, location lookup), so scenes can use them.
void RegisterFrontendTypes();

}  // namespace ds
