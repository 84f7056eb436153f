#include "platform/render/mesh_renderer.h"

namespace ds {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>&) {}

}  // namespace ds
