#pragma once

namespace ds {

// Registers the monetisation components, so scenes can use them.
void RegisterServicesTypes();

}  // namespace ds
