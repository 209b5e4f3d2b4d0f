/*
 * Binds the private mesh_ pointer to the authored field "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/resources/TypeBuilder.h"

namespace engine {

void MeshFilter::Describe(TypeBuilder<MeshFilter>& b) {
    b.Field("mesh", &MeshFilter::mesh_);
}

}  // namespace engine
