#pragma once

namespace ds {

// Registers the component types that stand in for rendering, sound,
// animation and navigation (UI, AudioSource, Animator, Camera, MeshRenderer,
// NavAgent), so scene files can name them. Idempotent.
void RegisterStandInTypes();

}  // namespace ds
