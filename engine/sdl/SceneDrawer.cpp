/*
 * Draws a frame with an SDL_Renderer and no depth buffer: triangles are projected on the CPU,
 * sorted from far to near and painted over each other. Draw takes the cameras by depth; DrawCamera
 * fills camera_, which Project and Visible read, lets the Add methods collect into vertices_ and
 * triangles_, and ends with Flush, which draws and empties both. The interface goes on top, in its
 * own order. corners_ and texels_ are scratch space that each mesh or sprite overwrites, and
 * pages_ keeps the uploaded textures from frame to frame.
 */
#include "engine/sdl/SceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shading.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/sdl/StripBend.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {

// Clamps first, as a shade or tint may leave 0 to 1, then rounds to nearest: 0.5 becomes 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The shade darkens the colour only; alpha is left as it is.
SDL_Color ToSdl(const Color& c, float shade = 1.0f) {
    return {Byte(c.r * shade), Byte(c.g * shade), Byte(c.b * shade), Byte(c.a)};
}

Color Tint(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// m * (p, 1), written out: placing vertices is the drawer's busiest loop.
glm::vec4 Place(const glm::mat4& m, const glm::vec3& p) {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2],
            m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3]};
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, UiWorld* sprites)
    : renderer_(renderer), sprites_(sprites) {
    SDL_RendererInfo info{};
    // Only SDL's software renderer needs the texel correction in AddTexturedSprite; if the query
    // fails, none is made.
    wholeTexels_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The textures belong to the renderer too, so the drawer has to be destroyed before the renderer
// is.
SceneDrawer::~SceneDrawer() {
    for (auto& [id, uploaded] : pages_) {
        SDL_DestroyTexture(uploaded.texture);
    }
}

void SceneDrawer::Draw(const RenderWorld& world, const UiDrawList* ui, glm::ivec2 screen) {
    drawn_ = 0;
    output_ = screen;
    if (SDL_GetRendererOutputSize(renderer_, &output_.x, &output_.y) != 0) {
        // Set again because a failed call may have touched one of the two values.
        output_ = screen;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    // Sorted in a copy, so the world's own list keeps its order. The sort is stable: cameras of
    // equal depth draw in the world's order, and a higher depth draws over a lower one.
    cameras_.assign(world.Cameras().begin(), world.Cameras().end());
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    for (const Camera* camera : cameras_) {
        DrawCamera(*camera, world);
    }
    // The last camera's clip is lifted, as the interface may cover the whole screen.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (ui) {
        DrawInterface(*ui);
    }
}

void SceneDrawer::DrawCamera(const Camera& camera, const RenderWorld& world) {
    const glm::vec4 rect = camera.PixelRect();
    if (rect.z <= 0.0f || rect.w <= 0.0f) {
        return;
    }
    // Everything the projection needs is copied once per camera, so that placing a vertex costs no
    // calls into the camera. It must be filled before anything is added.
    camera_.view = camera.ViewMatrix();
    camera_.projection = camera.ProjectionMatrix();
    camera_.viewProjection = camera_.projection * camera_.view;
    camera_.rect = rect;
    camera_.eye = camera.transform().Position();
    camera_.forward = camera.transform().Forward();
    camera_.nearPlane = camera.NearClipPlane();
    camera_.orthographic = camera.IsOrthographic();

    const SDL_Rect clip{
        static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
        static_cast<int>(std::lround(rect.z)), static_cast<int>(std::lround(rect.w))};
    SDL_RenderSetClipRect(renderer_, &clip);
    if (camera.ClearsBackground()) {
        const SDL_Color bg = ToSdl(camera.BackgroundColor());
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        // A view over the whole screen is cleared at once, much cheaper than filling it.
        if (clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= output_.x &&
            clip.y + clip.h >= output_.y) {
            // SDL_RenderClear ignores the clip rectangle, so it is right only for a view that
            // covers the whole output; a smaller one would wipe its neighbours.
            SDL_RenderClear(renderer_);
        } else {
            SDL_RenderFillRect(renderer_, &clip);
        }
    }

    const LayerMask mask = camera.CullingMask();
    for (const Renderer* renderer : world.Renderers()) {
        if (!mask.Contains(renderer->gameObject().Layer())) {
            continue;
        }
        // A renderer that is neither a mesh nor a sprite is passed over.
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer)) {
            AddMesh(*mesh);
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
            AddSprite(*sprite);
        }
    }
    for (const ParticleSystem* system : world.ParticleSystems()) {
        if (mask.Contains(system->gameObject().Layer())) {
            AddParticles(*system);
        }
    }
    // Has to run while this camera's clip is set, and before the next camera adds its triangles:
    // each view is sorted by itself, so a later camera covers an earlier one whatever the
    // distances.
    Flush();
}

// Turns a world position into pixels of the current view. The depth is the distance along the view
// direction, read from the third row of the view matrix.
SceneDrawer::Corner SceneDrawer::Project(const glm::vec3& world) const {
    Corner corner;
    corner.world = world;
    const glm::mat4& v = camera_.view;
    corner.depth = v[0][2] * world.x + v[1][2] * world.y + v[2][2] * world.z + v[3][2];
    corner.inFront = corner.depth >= camera_.nearPlane;
    // Leaves the screen position unset: at or behind the eye the division by w would be
    // meaningless. Callers check inFront before using it.
    if (!corner.inFront) {
        return corner;
    }
    const glm::vec4 clip = Place(camera_.viewProjection, world);
    const float w = camera_.orthographic ? 1.0f : clip.w;
    const glm::vec4& r = camera_.rect;
    // Maps -1..1 onto the view's rectangle, turning y over because screen rows run downwards. In a
    // view 800 wide at x 0, a clip.x / w of 0 lands on 400.
    corner.screen = {r.x + (clip.x / w + 1.0f) * 0.5f * r.z,
                     r.y + (1.0f - clip.y / w) * 0.5f * r.w};
    return corner;
}

// A triangle with even one corner nearer than the near plane is dropped whole; it is not cut at
// the plane.
bool SceneDrawer::Visible(const Corner& a, const Corner& b, const Corner& c) const {
    if (!a.inFront || !b.inFront || !c.inFront) {
        return false;
    }
    // Wholly beyond one edge of the view: it would cover no pixel.
    const glm::vec4& r = camera_.rect;
    return !((a.screen.x < r.x && b.screen.x < r.x && c.screen.x < r.x) ||
             (a.screen.y < r.y && b.screen.y < r.y && c.screen.y < r.y) ||
             (a.screen.x > r.x + r.z && b.screen.x > r.x + r.z && c.screen.x > r.x + r.z) ||
             (a.screen.y > r.y + r.w && b.screen.y > r.y + r.w && c.screen.y > r.y + r.w));
}

void SceneDrawer::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                              const Color& color, int order) {
    AddTriangle(Project(a), Project(b), Project(c), color, order);
}

// Adds one triangle in a single flat colour, lit by its normal in world space. Corners come
// projected already, so a mesh can share them between triangles.
void SceneDrawer::AddTriangle(const Corner& a, const Corner& b, const Corner& c, const Color& color,
                              int order, bool cullBack) {
    if (!Visible(a, b, c)) {
        return;
    }
    glm::vec3 normal = glm::cross(b.world - a.world, c.world - a.world);
    float shade = 1.0f;
    // A triangle with next to no area has no usable normal; it keeps a shade of 1 and is not
    // culled.
    if (glm::dot(normal, normal) > 1e-12f) {
        // Both sides of a face are lit as the side the camera sees. Seen from its front, a
        // clockwise face's cross product points away from the eye.
        const glm::vec3 toEye = camera_.orthographic ? -camera_.forward : camera_.eye - a.world;
        // A negative product means the camera sees the front, and the normal is turned towards the
        // eye. Otherwise it sees the back, which is dropped if the material culls.
        if (glm::dot(normal, toEye) < 0.0f) {
            normal = -normal;
        } else if (cullBack) {
            return;
        }
        shade = Shading::Shade(normal);
    }
    const SDL_Color sdl = ToSdl(color, shade);
    const int first = static_cast<int>(vertices_.size());
    vertices_.push_back({{a.screen.x, a.screen.y}, sdl, {0.0f, 0.0f}});
    vertices_.push_back({{b.screen.x, b.screen.y}, sdl, {0.0f, 0.0f}});
    vertices_.push_back({{c.screen.x, c.screen.y}, sdl, {0.0f, 0.0f}});
    // One depth stands for the whole triangle, the mean of its corners: 2, 4 and 6 sort as 4. The
    // index names the first of three vertices in a row, a layout Flush relies on.
    triangles_.push_back({SortKey(order, (a.depth + b.depth + c.depth) / 3.0f), first});
}

// Adds an unlit square facing the screen, with its centre and half side in pixels. What hangs over
// the view's edge is left to the clip rectangle.
void SceneDrawer::AddQuad(const glm::vec2& centre, float half, float depth, const Color& color,
                          int order) {
    const SDL_Color sdl = ToSdl(color);
    const int first = static_cast<int>(vertices_.size());
    const glm::vec2 corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    // Corners 0 and 2 are stored twice, since each triangle needs three consecutive vertices of
    // its own.
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        vertices_.push_back({{centre.x + corners[i].x, centre.y + corners[i].y}, sdl, {0, 0}});
    }
    triangles_.push_back({SortKey(order, depth), first});
    triangles_.push_back({SortKey(order, depth), first + 3});
}

void SceneDrawer::AddMesh(const MeshRenderer& renderer) {
    const MeshFilter* filter = renderer.gameObject().GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->GetMesh() : nullptr;
    if (!mesh || mesh->Vertices().empty()) {
        return;
    }
    const auto& materials = renderer.Materials();
    const glm::mat4 toWorld = renderer.transform().LocalToWorld();
    const auto& local = mesh->Vertices();
    for (std::size_t s = 0; s < mesh->SubMeshCount(); ++s) {
        const std::vector<int>& tris = mesh->GetTriangles(s);
        if (tris.empty()) {
            continue;
        }
        static const Material kPlain;
        // Submeshes beyond the last material share it: with two materials, the fourth submesh uses
        // materials[1].
        const Material& material =
            materials.empty() ? kPlain : materials[std::min(s, materials.size() - 1)];
        const StripBend bend = StripBend::Of(material);
        const bool cullBack = material.GetFloat(Shading::CULL) > 0.0f;
        // Each submesh places the vertices anew, as its material may bend them otherwise; each
        // vertex is placed once, however many triangles share it.
        corners_.resize(local.size());
        for (std::size_t i = 0; i < local.size(); ++i) {
            const glm::vec3 p = bend.IsStraight() ? local[i] : bend.Apply(local[i]);
            corners_[i] = Project(glm::vec3(Place(toWorld, p)));
        }
        // Indices left over after the last full triple are ignored, so 7 of them make two
        // triangles.
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            AddTriangle(corners_[tris[t]], corners_[tris[t + 1]], corners_[tris[t + 2]],
                        material.GetColor(), renderer.SortingOrder(), cullBack);
        }
    }
}

void SceneDrawer::AddSprite(const SpriteRenderer& sprite) {
    const glm::mat4 toWorld = sprite.transform().LocalToWorld();
    const glm::vec2 h = sprite.Size() * 0.5f;
    Color color = sprite.GetColor();
    if (!sprite.Materials().empty()) {
        color = Tint(color, sprite.GetMaterial(0).GetColor());
    }
    // A sprite with a picture is drawn unlit, as a grid of textured cells; one without becomes two
    // flat triangles that go through the shading in AddTriangle.
    if (sprites_ && !sprite.Sprite().empty()) {
        const SpriteTexels texels = sprites_->Texels(sprite);
        SDL_Texture* texture = texels.page ? PageTexture(*texels.page) : nullptr;
        // When the page or its texture is not to be had, the sprite is left out; it does not fall
        // back to a plain rectangle.
        if (!texture) {
            return;
        }
        // The grid's corners row by row from the picture's top (local +y), left to right.
        constexpr int n = SPRITE_CELLS;
        // The picture is split into cells because SDL stretches a texture over a triangle in
        // screen space, without perspective. Smaller cells keep the distortion small on a tilted
        // sprite.
        corners_.clear();
        texels_.clear();
        for (int row = 0; row <= n; ++row) {
            const float down = static_cast<float>(row) / n;
            for (int col = 0; col <= n; ++col) {
                const float across = static_cast<float>(col) / n;
                const glm::vec3 local(glm::mix(-h.x, h.x, across), glm::mix(h.y, -h.y, down), 0.0f);
                corners_.push_back(Project(glm::vec3(Place(toWorld, local))));
                texels_.push_back(glm::mix(texels.uvMin, texels.uvMax, glm::vec2(across, down)));
            }
        }
        // The size of one texel in texture coordinates; on a page 256 wide it is 1/256.
        const glm::vec2 texel(1.0f / static_cast<float>(texels.page->Width()),
                              1.0f / static_cast<float>(texels.page->Height()));
        AddTexturedSprite(texture, ToSdl(color), sprite.SortingOrder(), texel);
        return;
    }
    glm::vec3 c[4];
    const glm::vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) {
        c[i] = glm::vec3(toWorld * glm::vec4(corners[i], 0.0f, 1.0f));
    }
    AddTriangle(c[0], c[1], c[2], color, sprite.SortingOrder());
    AddTriangle(c[0], c[2], c[3], color, sprite.SortingOrder());
}

// Expects corners_ and texels_ to hold the same grid, n + 1 points a row, as AddSprite leaves it.
void SceneDrawer::AddTexturedSprite(SDL_Texture* texture, const SDL_Color& color, int order,
                                    glm::vec2 texel) {
    constexpr int n = SPRITE_CELLS;
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            const int at = row * (n + 1) + col;
            // Clockwise from the top left of the picture. Were n 4, the cell at row 1, column 2
            // would start at 7 and use points 7, 8, 13 and 12.
            const int cell[4] = {at, at + 1, at + n + 2, at + n + 1};
            for (const auto& tri : {std::array<int, 3>{cell[0], cell[1], cell[2]},
                                    std::array<int, 3>{cell[0], cell[2], cell[3]}}) {
                const Corner& a = corners_[tri[0]];
                const Corner& b = corners_[tri[1]];
                const Corner& c = corners_[tri[2]];
                // Tested for each triangle, so a sprite that reaches past the near plane loses
                // only the cells there.
                if (!Visible(a, b, c)) {
                    continue;
                }
                const int first = static_cast<int>(vertices_.size());
                for (const int i : tri) {
                    glm::vec2 uv = texels_[i];
                    if (wholeTexels_) {
                        // SDL's software rasteriser cuts a corner's coordinates down to whole
                        // texels and draws a triangle's texels up to one short of its largest:
                        // each cell would lose its last column and row of the picture. So every
                        // corner reaches half a texel further, to be cut on the texel meant, and
                        // those on the cell's right and bottom a whole texel more. SDL takes
                        // nothing beyond the page: a picture at its very edge keeps the loss
                        // there (an atlas leaves room between and around its pictures).
                        const glm::vec2 far(i % (n + 1) == col + 1 ? 1.0f : 0.0f,
                                            i / (n + 1) == row + 1 ? 1.0f : 0.0f);
                        // For a cell from texel 64 to 80, the left corners go to 64.5 and the
                        // right ones to 81.5. The shift depends on the cell, so a point shared by
                        // two cells gets different coordinates in each.
                        uv = glm::min(uv + (far + 0.5f) * texel, glm::vec2(1.0f));
                    }
                    vertices_.push_back(
                        {{corners_[i].screen.x, corners_[i].screen.y}, color, {uv.x, uv.y}});
                }
                triangles_.push_back(
                    {SortKey(order, (a.depth + b.depth + c.depth) / 3.0f), first, texture});
            }
        }
    }
}

void SceneDrawer::AddParticles(const ParticleSystem& system) {
    particles_.clear();
    system.CollectParticles(particles_);
    const float size = system.StartSize();
    for (const ParticleSystem::Particle& particle : particles_) {
        const Corner corner = Project(particle.position);
        // Only the near plane is tested: a particle whose centre is outside the view may still
        // reach into it.
        if (!corner.inFront) {
            continue;
        }
        // In a perspective view the divisor is the depth itself, so a particle shrinks with
        // distance.
        const float w = camera_.orthographic ? 1.0f : corner.depth;
        // Half the size, scaled by the projection and then by half the view's height. Size 1,
        // scale 2, depth 10 and height 600 give 0.5 * 2 / 10 * 300 = 30 pixels. The floor of 1
        // keeps distant particles from vanishing.
        const float half =
            std::max(1.0f, size * 0.5f * camera_.projection[1][1] / w * camera_.rect.w * 0.5f);
        AddQuad(corner.screen, half, corner.depth, particle.color, 0);
    }
}

// Builds one number that sorts by order first and from far to near within it, so a plain integer
// comparison puts triangles in painting order.
std::uint64_t SceneDrawer::SortKey(int order, float depth) {
    // The bits of a float, turned so that their unsigned order is the numbers' order, then
    // inverted: the farther, the smaller.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &depth, sizeof bits);
    // Depth 1 (0x3F800000) becomes 0xBF800000 and depth 2 (0x40000000) becomes 0xC0000000.
    // Inverted below they are 0x407FFFFF and 0x3FFFFFFF, so the farther one comes first.
    bits = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    // Flipping the sign bit puts negative orders below positive ones: -1 gives 0x7FFFFFFF, 0 gives
    // 0x80000000.
    const std::uint32_t orderBits = static_cast<std::uint32_t>(order) ^ 0x80000000u;
    return static_cast<std::uint64_t>(orderBits) << 32 | ~bits;
}

void SceneDrawer::Flush() {
    // Only the small triangle records move; the vertices stay where they are and are reached by
    // index. Triangles with equal keys come out in no particular order.
    std::sort(triangles_.begin(), triangles_.end(),
              [](const Triangle& a, const Triangle& b) { return a.key < b.key; });
    // In the order drawn, runs of opaque triangles go without blending, which is much cheaper
    // to fill, and runs of see-through ones with it; a run is one SDL_RenderGeometry.
    std::size_t run = 0;
    bool runOpaque = true;
    SDL_Texture* runTexture = nullptr;
    indices_.clear();
    for (const Triangle& t : triangles_) {
        // One vertex is enough to ask, as a triangle's three share their colour. A textured
        // triangle never counts as opaque, since its texels may be see-through.
        const bool opaque = !t.texture && vertices_[t.first].color.a == 255;
        // The size test keeps the first triangle from closing an empty run. Two opaque triangles
        // and then a see-through one give indices 0 to 5 and 6 to 8.
        if ((opaque != runOpaque || t.texture != runTexture) && indices_.size() > run) {
            DrawRun(run, runOpaque, runTexture);
            run = indices_.size();
        }
        runOpaque = opaque;
        runTexture = t.texture;
        indices_.push_back(t.first);
        indices_.push_back(t.first + 1);
        indices_.push_back(t.first + 2);
    }
    // The last run has no successor to close it.
    DrawRun(run, runOpaque, runTexture);
    drawn_ += triangles_.size();
    vertices_.clear();
    triangles_.clear();
}

void SceneDrawer::DrawRun(std::size_t from, bool opaque, SDL_Texture* texture) {
    if (indices_.size() <= from) {
        return;
    }
    // This mode governs untextured triangles; a textured run uses the blend mode of its texture,
    // set in PageTexture.
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // All the vertices are passed each time, because the indices count from the start of the
    // array.
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data() + from, static_cast<int>(indices_.size() - from));
}

// Returns the page's texture, created on first use and refilled when the page's version has moved
// on. The drawer keeps ownership.
SDL_Texture* SceneDrawer::PageTexture(const TexturePage& page) {
    Uploaded& uploaded = pages_[page.Id()];
    if (!uploaded.texture) {
        uploaded.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, page.Width(), page.Height());
        // The entry stays with a null texture, so the next call tries again.
        if (!uploaded.texture) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(uploaded.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded.texture, SDL_ScaleModeLinear);
        uploaded.version = 0;
    }
    if (uploaded.version != page.Version()) {
        // The whole page is sent, at four bytes a pixel: a row 512 wide is 2048 bytes.
        SDL_UpdateTexture(uploaded.texture, nullptr, page.Pixels().data(), page.Width() * 4);
        uploaded.version = page.Version();
    }
    return uploaded.texture;
}

// Draws the quads in list order, as later ones cover earlier ones. Only neighbours on the same
// page share a call: pages 1, 1, 2, 1 take three.
void SceneDrawer::DrawInterface(const UiDrawList& ui) {
    const auto& quads = ui.Quads();
    std::size_t run = 0;
    while (run < quads.size()) {
        const std::uint32_t id = quads[run].page;
        std::size_t end = run;
        uiVertices_.clear();
        uiIndices_.clear();
        for (; end < quads.size() && quads[end].page == id; ++end) {
            const UiQuad& q = quads[end];
            const SDL_Color color{q.color[0], q.color[1], q.color[2], q.color[3]};
            const int first = static_cast<int>(uiVertices_.size());
            uiVertices_.push_back({{q.min.x, q.min.y}, color, {q.uvMin.x, q.uvMin.y}});
            uiVertices_.push_back({{q.max.x, q.min.y}, color, {q.uvMax.x, q.uvMin.y}});
            uiVertices_.push_back({{q.max.x, q.max.y}, color, {q.uvMax.x, q.uvMax.y}});
            uiVertices_.push_back({{q.min.x, q.max.y}, color, {q.uvMin.x, q.uvMax.y}});
            // Four vertices serve both triangles here, as the indices go to SDL directly and
            // nothing is sorted.
            for (const int i : {0, 1, 2, 0, 2, 3}) {
                uiIndices_.push_back(first + i);
            }
        }
        const TexturePage* page = ui.Page(id);
        // A run whose page is missing is skipped, and the quads after it are still drawn.
        if (SDL_Texture* texture = page ? PageTexture(*page) : nullptr) {
            SDL_RenderGeometry(renderer_, texture, uiVertices_.data(),
                               static_cast<int>(uiVertices_.size()), uiIndices_.data(),
                               static_cast<int>(uiIndices_.size()));
        }
        run = end;
    }
}

}  // namespace engine
