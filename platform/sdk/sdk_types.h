#pragma once

namespace ds {

// Registers the components of the SDK layers (camera shake, mesh fracture).
void RegisterSdkTypes();

}  // namespace ds
