/*
 * Binds four field names to the members that choose a mesh's shape, size, centre and material.
 */
#include "platform/render/mesh_renderer.h"

namespace ds {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("shape", &MeshRenderer::shape)
      .Field("size", &MeshRenderer::size)
      .Field("center", &MeshRenderer::center)
      .Field("material", &MeshRenderer::material);
}

}  // namespace ds
