#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlProgram.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

class Camera;
class GlPageTextures;
class MeshRenderer;
class RenderWorld;
class SpriteRenderer;
class TexturePage;
class UiWorld;

// Draws what the render world holds with OpenGL ES 3, the picture the software renderer paints:
// each camera by depth clears its view to its background, then its meshes, sprites and
// particles are drawn flat-shaded in their materials' colours, a higher sorting order over a
// lower one and, within one order, the nearer over the farther by the depth buffer. Every
// renderer is one small record (the rows of its placement in the world, and its colour) on a
// page of records that goes to the card once a frame, and the renderers of one mesh drawn one
// way (sorting order, cull, bend) go in one call, each copy of the mesh placed by its record:
// a thousand marching units cost one call. Meshes stay on the card (GlMeshCache). Faces are lit
// in the vertex shader, by their normals; a material's bend (`Shading::BEND_*`) is worked in
// the vertex shader and its faces lit pixel by pixel; its cull is the card's. A sprite with a
// picture is textured from its atlas's page (GlPageTextures, shared with the interface),
// tinted, unlit and blended; the sprites of one picture next to each other in the order drawn
// go in one call. Particles are instanced squares. See-through submeshes, pictures and
// particles are blended after the opaque ones of their order, the farther first. The lists are
// kept from frame to frame, so a frame allocates nothing once they have grown. Needs its GL
// context current.
class GlSceneDrawer {
  public:
    // `sprites` finds the pictures of sprite renderers; without it every sprite is a flat one.
    explicit GlSceneDrawer(GlPageTextures& pages, UiWorld* sprites = nullptr)
        : pages_(pages), sprites_(sprites) {}
    ~GlSceneDrawer();
    GlSceneDrawer(const GlSceneDrawer&) = delete;
    GlSceneDrawer& operator=(const GlSceneDrawer&) = delete;

    // Compiles the shaders and makes the buffers; false, saying why, when the context cannot.
    bool Build(std::string& whyNot);

    // Draws the cameras into the bound framebuffer, `screen` pixels; without a camera it stays
    // as it is.
    void Draw(const RenderWorld& world, glm::ivec2 screen);

    // Triangles given to the card by the last Draw, before it culls any, for the benches.
    std::size_t TrianglesDrawn() const { return drawn_; }
    // Renderers and particles drawn by the last Draw, and in how many calls.
    std::size_t InstancesDrawn() const { return instances_; }
    std::size_t CallsDrawn() const { return callsDrawn_; }
    const GlMeshCache& Meshes() const { return meshes_; }

  private:
    // One renderer's submesh: the rows of its object's placement in the world and its colour,
    // four texels of the record page.
    struct Instance {
        glm::vec4 rows[3];
        glm::vec4 color;
    };
    struct Spark {
        glm::vec3 centre;
        std::uint8_t color[4];
    };
    // What one call draws alike.
    struct Key {
        int order = 0;
        GlMeshCache::Entry* mesh = nullptr;
        std::size_t submesh = 0;
        bool cull = false;
        glm::vec2 bend{0.0f};
        // A sprite's picture: its page, and its top-left and bottom-right corners on it.
        const TexturePage* page = nullptr;
        glm::vec4 uv{0.0f};

        bool operator==(const Key&) const = default;
    };
    // Opaque instances of one key.
    struct Batch {
        Key key;
        std::vector<Instance> instances;
        std::uint64_t lastUsed = 0;
    };
    // A see-through submesh of one renderer, drawn after the opaque ones, the farther first.
    struct Glass {
        Key key;
        float depth = 0.0f;
        Instance instance;
    };
    // The particles of one system.
    struct Cloud {
        float depth = 0.0f;
        float size = 0.0f;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    // One call in the order drawn: an opaque batch, a pane of glass or a cloud.
    struct Call {
        enum class Kind { Opaque, Glass, Cloud };
        int order = 0;
        Kind kind = Kind::Opaque;
        float depth = 0.0f;
        std::size_t index = 0;
        // Its records on the page: the first and how many.
        std::size_t first = 0;
        std::size_t count = 0;
    };

    void DrawCamera(const Camera& camera, const RenderWorld& world, glm::ivec2 screen);
    void AddMesh(const MeshRenderer& renderer);
    void AddSprite(const SpriteRenderer& sprite);
    void AddParticles(const ParticleSystem& system);
    void Add(const Key& key, const glm::mat4& toWorld, const Color& color, const glm::vec3& origin);
    // The batch of opaque instances of the key, made when there is none.
    Batch& OpaqueBatch(const Key& key);
    float DepthOf(const glm::vec3& world) const;
    void Flush();
    // The staged records onto the page, on the card.
    void UploadRecords();
    void DrawInstances(const Key& key, std::size_t first, std::size_t count);
    void DrawCloud(const Cloud& cloud);

    // The shaders of meshes and where their uniforms are.
    struct MeshProgram {
        GlProgram program;
        int viewProjection = -1, bend = -1, eye = -1, forward = -1, orthographic = -1, first = -1,
            uv = -1;

        bool Build(const char* name, const char* vertex, const char* fragment, std::string& whyNot);
        void SetCamera(const glm::mat4& viewProjection_, const glm::vec3& eye_,
                       const glm::vec3& forward_, bool orthographic_) const;
    };
    // Faces lit once each, in the vertex shader; bent ones lit pixel by pixel.
    MeshProgram flat_;
    MeshProgram bent_;
    // Sprites' pictures, tinted and unlit.
    MeshProgram pictured_;
    GlProgram sparkProgram_;
    struct {
        int viewProjection = -1, halfPixels = -1, viewport = -1;
    } spark_;
    unsigned int records_ = 0;
    unsigned int pictureSampler_ = 0;
    int recordRows_ = 0;
    unsigned int sparkArray_ = 0;
    unsigned int sparkBuffer_ = 0;
    unsigned int cornerBuffer_ = 0;

    GlMeshCache meshes_;
    GlPageTextures& pages_;
    UiWorld* sprites_;
    // A sprite is this square, 1 x 1 in its object's x-y plane, stretched to its size.
    Mesh square_;
    std::uint64_t frame_ = 0;

    struct {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::vec4 rect{0.0f};
    } camera_;
    std::vector<const Camera*> cameras_;
    std::vector<Batch> batches_;
    std::size_t lastBatch_ = 0;
    std::vector<Glass> glass_;
    std::vector<Cloud> clouds_;
    std::vector<ParticleSystem::Particle> particles_;
    std::vector<Spark> sparks_;
    std::vector<Call> calls_;
    std::vector<Instance> staged_;
    std::size_t drawn_ = 0;
    std::size_t instances_ = 0;
    std::size_t callsDrawn_ = 0;
};

}  // namespace engine
