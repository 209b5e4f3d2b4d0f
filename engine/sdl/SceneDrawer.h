#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

class Camera;
class MeshRenderer;
class RenderWorld;
class SpriteRenderer;
class TexturePage;
class UiDrawList;
class UiWorld;

// Draws what the render world holds through an SDL renderer, the same way in the window and in
// screenshots. Each camera by depth clears its view to its background, then its meshes, sprites
// and particles become flat-shaded coloured triangles, drawn with a higher sorting order over a
// lower one and, within one order, far ones before near ones (there is no depth buffer). A
// material that asks for a bend bends its mesh (StripBend); one whose float "_Cull" is above 0
// leaves out the faces turned away from the camera, as a shader that culls back faces would: a
// closed mesh looks the same, with about half its triangles (a face's front is the side from
// which its corners run clockwise). A sprite with a picture is textured from its atlas's page
// (the pages the interface keeps), tinted and unlit, on a grid of SPRITE_CELLS x SPRITE_CELLS
// cells, so that the picture keeps its shape in perspective though each triangle maps its
// texels flat. Triangles wholly off the view are left out, and opaque untextured ones are
// filled without blending, which looks the same and costs less. The interface's draw
// list comes last, over every camera: its quads in order, each run of quads of one page one
// textured geometry call, each page a texture uploaded again only when its version changes.
// The lists are kept from frame to frame, so a frame allocates nothing once they have grown.
class SceneDrawer {
  public:
    // Cells along each side of a textured sprite.
    static constexpr int SPRITE_CELLS = 4;

    // `sprites` finds the pictures of sprite renderers; without it every sprite is a flat one.
    explicit SceneDrawer(SDL_Renderer* renderer, UiWorld* sprites = nullptr);
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    ~SceneDrawer();

    // Draws a frame of `screen` pixels, with the interface's list over it when there is one;
    // without a camera the world is black.
    void Draw(const RenderWorld& world, const UiDrawList* ui, glm::ivec2 screen);

    // Triangles drawn by the last Draw, for the benches.
    std::size_t TrianglesDrawn() const { return drawn_; }

  private:
    struct View {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::mat4 viewProjection{1.0f};
        glm::vec4 rect{0.0f};
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        float nearPlane = 0.3f;
        bool orthographic = false;
    };
    // A point of a mesh placed in the world and on the screen, worked out once per vertex.
    struct Corner {
        glm::vec3 world{0.0f};
        glm::vec2 screen{0.0f};
        float depth = 0.0f;
        bool inFront = false;
    };
    // A triangle waiting to be drawn: three vertices from `first` on, textured when it has a
    // texture. Its key sorts a lower sorting order first and, within one, the farther first.
    struct Triangle {
        std::uint64_t key = 0;
        int first = 0;
        SDL_Texture* texture = nullptr;
    };
    static std::uint64_t SortKey(int order, float depth);

    void DrawCamera(const Camera& camera, const RenderWorld& world);
    void AddMesh(const MeshRenderer& renderer);
    void AddSprite(const SpriteRenderer& sprite);
    void AddParticles(const ParticleSystem& system);
    // A world point on the screen; `inFront` false when it is behind the near plane.
    Corner Project(const glm::vec3& world) const;
    // In front of the camera and not wholly off the view.
    bool Visible(const Corner& a, const Corner& b, const Corner& c) const;
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const Color& color,
                     int order);
    void AddTriangle(const Corner& a, const Corner& b, const Corner& c, const Color& color,
                     int order, bool cullBack = false);
    void AddQuad(const glm::vec2& centre, float half, float depth, const Color& color, int order);
    // The sprite's picture over its rectangle, from the corners placed in corners_ and texels_;
    // `texel` is the size of a texel of its page.
    void AddTexturedSprite(SDL_Texture* texture, const SDL_Color& color, int order,
                           glm::vec2 texel);
    void Flush();
    // Draws the sorted indices from `from` on in one call.
    void DrawRun(std::size_t from, bool opaque, SDL_Texture* texture);
    void DrawInterface(const UiDrawList& ui);
    // The texture of a page, made or uploaded again as its version asks.
    SDL_Texture* PageTexture(const TexturePage& page);

    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
    };

    SDL_Renderer* renderer_;
    UiWorld* sprites_;
    // SDL's own software rasteriser, which reads texture coordinates as whole texels.
    bool wholeTexels_ = false;
    std::unordered_map<std::uint32_t, Uploaded> pages_;
    std::vector<SDL_Vertex> uiVertices_;
    std::vector<int> uiIndices_;
    View camera_;
    std::vector<const Camera*> cameras_;
    std::vector<Corner> corners_;
    std::vector<glm::vec2> texels_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<Triangle> triangles_;
    std::vector<int> indices_;
    std::vector<ParticleSystem::Particle> particles_;
    std::size_t drawn_ = 0;
    glm::ivec2 output_{0, 0};
};

}  // namespace engine
