/*
 * Turns the render world into GL calls, one camera at a time. Renderers and particle systems the
 * camera sees are gathered into opaque batches, see-through panes and clouds; Flush puts these in
 * drawing order, uploads their records and particles, then issues the calls. A mesh's vertex
 * carries the number of its copy in w, and the shader adds it to the call's first record to find
 * that copy's placement and colour in a texture. Build has to succeed before Draw. The frame
 * number that Draw advances dates meshes and batches, so that idle ones can be dropped.
 */
#include "engine/gl/GlSceneDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/gl/GlPageTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shading.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {

// Records on the page: so many a row, four texels each.
constexpr int kRecordsPerRow = 256;

// Every shader starts so; the page's rows are the C++ side's.
std::string Head() {
    // GLSL ES wants the version directive before anything else, so this piece leads each shader.
    // The define keeps the shader's lookup on the same row length that UploadRecords fills.
    return "#version 300 es\n#define RECORDS_PER_ROW " + std::to_string(kRecordsPerRow) + "\n";
}

// With 256 records a row, record 300 is place 44 of row 1, so its four texels are x 176 to 179 at
// y 1. Samplers are lowp by default in GLSL ES, hence the explicit highp for placements.
constexpr const char* kRecord = R"(
uniform highp sampler2D uRecords;
uniform int uFirst;
// The record of a copy of the mesh, the call's first record for copy 0: the rows of its
// placement in the world and its colour.
void ReadRecord(float copy, out vec4 row0, out vec4 row1, out vec4 row2, out vec4 color) {
    int record = uFirst + int(copy);
    ivec2 at = ivec2(record % RECORDS_PER_ROW * 4, record / RECORDS_PER_ROW);
    row0 = texelFetch(uRecords, at, 0);
    row1 = texelFetch(uRecords, at + ivec2(1, 0), 0);
    row2 = texelFetch(uRecords, at + ivec2(2, 0), 0);
    color = texelFetch(uRecords, at + ivec2(3, 0), 0);
}
)";

// The test against `tiny` comes first because a zero normal cannot be normalized. A normal
// pointing away from the eye is flipped, so both sides of a face can be lit; an orthographic
// camera looks the same way everywhere, so there the direction does not depend on the point. With
// an ambient of 0.3 and a cosine of 0.5, the result is 0.3 + 0.7 * 0.5 = 0.65.
constexpr const char* kLight = R"(
uniform vec3 uSun;
uniform float uAmbient;
uniform vec3 uEye;
uniform vec3 uForward;
uniform bool uOrthographic;
// How bright a face is with this normal in the world at this point: lit by the sun on the side
// the camera sees; a face whose normal's square is `tiny` or less is not lit.
float Shade(vec3 normal, vec3 world, float tiny) {
    if (dot(normal, normal) <= tiny) {
        return 1.0;
    }
    normal = normalize(normal);
    vec3 toEye = uOrthographic ? -uForward : uEye - world;
    if (dot(normal, toEye) < 0.0) {
        normal = -normal;
    }
    return uAmbient + (1.0 - uAmbient) * max(0.0, dot(normal, uSun));
}
)";

// A mesh vertex placed by the record of its copy, its face lit here: the face's normal, on its
// last corner, is turned into the world by the cofactors of the placement (as the placement
// turns the face's edges).
constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
flat out vec4 vColor;
void main() {
    vec4 row0, row1, row2, color;
    ReadRecord(aPosition.w, row0, row1, row2, color);
    vec4 local = vec4(aPosition.xyz, 1.0);
    vec3 world = vec3(dot(row0, local), dot(row1, local), dot(row2, local));
    vec3 m0 = vec3(row0.x, row1.x, row2.x);
    vec3 m1 = vec3(row0.y, row1.y, row2.y);
    vec3 m2 = vec3(row0.z, row1.z, row2.z);
    vec3 normal = mat3(cross(m1, m2), cross(m2, m0), cross(m0, m1)) * aNormal;
    vColor = vec4(color.rgb * Shade(normal, world, 1e-12), color.a);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A mesh that bends (the drag arrow's strip) is bent in its own space, then placed by the
// record of its copy.
constexpr const char* kBentVertex = R"(
layout(location = 0) in vec4 aPosition;
uniform mat4 uViewProjection;
uniform vec2 uBend;
out vec3 vWorld;
flat out vec4 vColor;
void main() {
    vec4 row0, row1, row2, color;
    ReadRecord(aPosition.w, row0, row1, row2, color);
    vec4 local = vec4(aPosition.x, aPosition.y + uBend.x * sin(uBend.y * aPosition.z),
                      aPosition.z, 1.0);
    vWorld = vec3(dot(row0, local), dot(row1, local), dot(row2, local));
    vColor = color;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// The bent face lit pixel by pixel, its normal from how the world position changes across
// the screen.
constexpr const char* kBentFragment = R"(
in vec3 vWorld;
flat in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vec4(vColor.rgb * Shade(cross(dFdx(vWorld), dFdy(vWorld)), vWorld, 0.0), vColor.a);
}
)";

// A particle is a square of the screen around where it is, at least a pixel from its centre to
// its sides, smaller the farther it is.
constexpr const char* kSparkVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCentre;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uHalfPixels;
uniform vec2 uViewport;
flat out vec4 vColor;
void main() {
    vec4 clip = uViewProjection * vec4(aCentre, 1.0);
    float halfPixels = max(1.0, uHalfPixels / clip.w);
    clip.xy += aCorner * halfPixels * 2.0 / uViewport * clip.w;
    gl_Position = clip;
    vColor = aColor;
}
)";

// A sprite's square placed by its record, its corners on the picture: the square's left edge is
// the picture's, its top (local +y) the picture's top.
constexpr const char* kPictureVertex = R"(
layout(location = 0) in vec4 aPosition;
uniform mat4 uViewProjection;
uniform vec4 uUv;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    vec4 row0, row1, row2, color;
    ReadRecord(aPosition.w, row0, row1, row2, color);
    vec4 local = vec4(aPosition.xyz, 1.0);
    vec3 world = vec3(dot(row0, local), dot(row1, local), dot(row2, local));
    vUv = mix(uUv.xy, uUv.zw, vec2(aPosition.x + 0.5, 0.5 - aPosition.y));
    vColor = color;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kPictureFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uPage;
out vec4 outColor;
void main() {
    outColor = texture(uPage, vUv) * vColor;
}
)";

// The records are read from the first texture unit, pictures from this one.
constexpr int kPictureUnit = 1;

// Serves both the mesh and the particle program, whose vertex shaders hand over a finished colour
// under the same name.
constexpr const char* kFlatFragment = R"(
flat in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)";

// GLSL ES gives fragment shaders no default precision for floats, so this goes ahead of any float
// in them, but after the version line.
constexpr const char* kFragmentPrecision = "precision highp float;\n";

// Adding a half before the cast rounds to the nearest: 0.5 becomes 128 and 1.0 becomes 255. The
// clamp comes first because a value outside the byte's range could not be cast reliably.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Pack(const Color& c, std::uint8_t out[4]) {
    out[0] = Byte(c.r);
    out[1] = Byte(c.g);
    out[2] = Byte(c.b);
    out[3] = Byte(c.a);
}

// The camera's depth runs 0..1 from the near plane to the far one, GL's -1..1.
glm::mat4 ToGlClip(const glm::mat4& projection) {
    // Gives z' = 2z - w, glm's first index being the column: after the divide, a depth of 0
    // becomes -1, 0.5 becomes 0 and 1 stays 1.
    glm::mat4 remap(1.0f);
    remap[2][2] = 2.0f;
    remap[3][2] = -1.0f;
    return remap * projection;
}

// The material's cull and bend, its floats read in one pass; from the last, so that the first of
// a name counts, as for GetFloat.
void ReadFloats(const Material& material, bool& cull, glm::vec2& bend) {
    // Each match overwrites the one before, so going backwards leaves the earliest entry's value:
    // for a cull listed as 1 and later as 0, the result is true. A name that is not listed leaves
    // the caller's value as it was.
    const auto& floats = material.Floats();
    for (auto it = floats.rbegin(); it != floats.rend(); ++it) {
        const Material::FloatParameter& p = *it;
        if (p.name == Shading::CULL) {
            cull = p.value > 0.0f;
        } else if (p.name == Shading::BEND_AMPLITUDE) {
            bend.x = p.value;
        } else if (p.name == Shading::BEND_FREQUENCY) {
            bend.y = p.value;
        }
    }
    // Without an amplitude or a frequency the sine moves no vertex. Making both zero sends the
    // mesh to the flat shader and lets it share a batch with unbent ones.
    if (bend.x == 0.0f || bend.y == 0.0f) {
        bend = glm::vec2(0.0f);
    }
}

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer; this puts
// an offset into that form.
const void* At(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// One list of uniforms serves three programs, though none of them uses the whole list: only the
// bent shader has uBend, only the pictured one uUv. GL ignores a value set at location -1, so the
// drawing code can set them without asking which program it has.
bool GlSceneDrawer::MeshProgram::Build(const char* name, const char* vertex, const char* fragment,
                                       std::string& whyNot) {
    if (!program.Build(name, vertex, fragment, whyNot)) {
        return false;
    }
    viewProjection = program.Uniform("uViewProjection");
    bend = program.Uniform("uBend");
    eye = program.Uniform("uEye");
    forward = program.Uniform("uForward");
    orthographic = program.Uniform("uOrthographic");
    first = program.Uniform("uFirst");
    uv = program.Uniform("uUv");
    // glUniform writes to the program in use, so it is selected first. The values below stay with
    // the program and are set just this once.
    glUseProgram(program.Id());
    glUniform1i(program.Uniform("uRecords"), 0);
    glUniform1i(program.Uniform("uPage"), kPictureUnit);
    // Shade takes the dot product with uSun as a cosine, which needs a vector of unit length.
    const glm::vec3 sun = glm::normalize(Shading::LIGHT_DIRECTION);
    glUniform3f(program.Uniform("uSun"), sun.x, sun.y, sun.z);
    glUniform1f(program.Uniform("uAmbient"), Shading::AMBIENT);
    return true;
}

void GlSceneDrawer::MeshProgram::SetCamera(const glm::mat4& viewProjection_, const glm::vec3& eye_,
                                           const glm::vec3& forward_, bool orthographic_) const {
    glUseProgram(program.Id());
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, &viewProjection_[0][0]);
    glUniform3f(eye, eye_.x, eye_.y, eye_.z);
    glUniform3f(forward, forward_.x, forward_.y, forward_.z);
    glUniform1i(orthographic, orthographic_ ? 1 : 0);
}

// GL skips the name 0 when deleting, so this also works when Build stopped before the objects were
// made. The context has to be current still.
GlSceneDrawer::~GlSceneDrawer() {
    const GLuint buffers[] = {sparkBuffer_, cornerBuffer_};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &sparkArray_);
    glDeleteTextures(1, &records_);
    glDeleteSamplers(1, &pictureSampler_);
}

// The chain stops at the first program that fails, leaving its reason in `whyNot`. The light code
// goes into the vertex shader for flat meshes and into the fragment shader for bent ones, since a
// bent face has no single normal.
bool GlSceneDrawer::Build(std::string& whyNot) {
    const std::string head = Head();
    const std::string flat = head + kFragmentPrecision + kFlatFragment;
    if (!flat_.Build("mesh", (head + kRecord + kLight + kFlatVertex).c_str(), flat.c_str(),
                     whyNot) ||
        !bent_.Build("bent mesh", (head + kRecord + kBentVertex).c_str(),
                     (head + kFragmentPrecision + kLight + kBentFragment).c_str(), whyNot) ||
        !pictured_.Build("sprite", (head + kRecord + kPictureVertex).c_str(),
                         (head + kFragmentPrecision + kPictureFragment).c_str(), whyNot) ||
        !sparkProgram_.Build("particle", (head + kSparkVertex).c_str(), flat.c_str(), whyNot)) {
        return false;
    }
    spark_.viewProjection = sparkProgram_.Uniform("uViewProjection");
    spark_.halfPixels = sparkProgram_.Uniform("uHalfPixels");
    spark_.viewport = sparkProgram_.Uniform("uViewport");

    glGenTextures(1, &records_);
    glBindTexture(GL_TEXTURE_2D, records_);
    // 32-bit float textures cannot be filtered in plain ES 3.0, and the default minifying filter
    // expects mipmaps. Without these two settings the texture would be incomplete and its records
    // unreadable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Pictures on the ground are drawn bigger than their texels: each texel is a little square,
    // as the software renderer draws it, so the two show the same edges; shrunk ones are
    // filtered. The interface's quads sample the same textures their own way.
    glGenSamplers(1, &pictureSampler_);
    glSamplerParameteri(pictureSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(pictureSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Clamping keeps a sample at the page's border from blending with the opposite side.
    glSamplerParameteri(pictureSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(pictureSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenBuffers(1, &sparkBuffer_);
    glGenBuffers(1, &cornerBuffer_);
    glGenVertexArrays(1, &sparkArray_);

    // The particles' instances are pointed at call by call, from the call's first one on
    // (there is no base instance in ES 3.0).
    glBindVertexArray(sparkArray_);
    // In the order of a triangle strip, in units of half the particle's side; the vertex shader
    // scales them to pixels.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The corners advance with each vertex, the centre and the colour once an instance. Those two
    // get their pointers in DrawCloud, where the cloud's place in the buffer is known.
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    // Counter-clockwise seen from +z, matching the front face set in Draw. The half-unit extent is
    // what the picture shader counts on: corner (-0.5, 0.5) maps to (0, 0), the picture's top
    // left.
    square_.SetVertices(
        {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
    square_.SetSubMeshCount(1);
    square_.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    return true;
}

void GlSceneDrawer::Draw(const RenderWorld& world, glm::ivec2 screen) {
    // Advanced before any camera draws, so that the meshes and batches used in this frame carry
    // one number.
    ++frame_;
    drawn_ = 0;
    instances_ = 0;
    callsDrawn_ = 0;
    glDisable(GL_DITHER);
    glEnable(GL_DEPTH_TEST);
    // Of two faces at equal depth in one order, the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    // Alpha has its own factors so that an opaque target stays opaque: a half-clear colour over
    // alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindSampler(kPictureUnit, pictureSampler_);

    // Sorted in a copy because the world is const here. The stable sort keeps cameras of equal
    // depth in the world's order, the later one painting over the earlier.
    cameras_.assign(world.Cameras().begin(), world.Cameras().end());
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    for (const Camera* camera : cameras_) {
        DrawCamera(*camera, world, screen);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // The last call may have been see-through and left depth writes off, which would make a later
    // clear of the depth buffer do nothing.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // A bound sampler overrides a texture's own settings, so left here it would change how the
    // next user of this unit samples.
    glBindSampler(kPictureUnit, 0);
    // Swept after the last camera, because the keys gathered for each camera point at cache
    // entries until their calls are made.
    meshes_.Sweep(frame_);
}

void GlSceneDrawer::DrawCamera(const Camera& camera, const RenderWorld& world, glm::ivec2 screen) {
    const glm::vec4 rect = camera.PixelRect();
    // A view without area is left before anything is cleared or counted.
    if (rect.z <= 0.0f || rect.w <= 0.0f) {
        return;
    }
    // Set before anything is gathered: DepthOf reads the view, and DrawCloud the projection and
    // the rectangle.
    camera_.view = camera.ViewMatrix();
    camera_.projection = camera.ProjectionMatrix();
    camera_.rect = rect;

    const auto x = static_cast<GLint>(std::lround(rect.x));
    // On a screen 600 high, a view at y 0 and 200 high starts at GL row 600 - 0 - 200 = 400.
    const auto y = static_cast<GLint>(std::lround(rect.y));
    const auto w = static_cast<GLsizei>(std::lround(rect.z));
    const auto h = static_cast<GLsizei>(std::lround(rect.w));
    // The screen's rows run down, GL's up.
    glViewport(x, screen.y - y - h, w, h);
    // The viewport does not limit glClear; the scissor does, and keeps this camera's clears off
    // the others' views.
    glScissor(x, screen.y - y - h, w, h);
    glEnable(GL_SCISSOR_TEST);
    // The camera before may have ended on glass or particles with depth writes off, and glClear
    // obeys that mask.
    glDepthMask(GL_TRUE);
    if (camera.ClearsBackground()) {
        const Color& bg = camera.BackgroundColor();
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The colours of earlier cameras stay, and this one draws over them without being hidden
        // by their depths.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Only the instances go: batches keep their keys and their memory for the next camera or
    // frame, so Flush has to pass over empty ones.
    for (Batch& batch : batches_) {
        batch.instances.clear();
    }
    glass_.clear();
    clouds_.clear();
    sparks_.clear();
    const LayerMask mask = camera.CullingMask();
    for (const Renderer* renderer : world.Renderers()) {
        if (!mask.Contains(renderer->gameObject().Layer())) {
            continue;
        }
        if (const MeshRenderer* mesh = renderer->AsMeshRenderer()) {
            AddMesh(*mesh);
        } else if (const SpriteRenderer* sprite = renderer->AsSpriteRenderer()) {
            AddSprite(*sprite);
        }
    }
    for (const ParticleSystem* system : world.ParticleSystems()) {
        if (mask.Contains(system->gameObject().Layer())) {
            AddParticles(*system);
        }
    }

    // The software renderer takes a pixel's centre at its top-left corner, so its picture lies
    // half a pixel up and left of GL's: so does this one, and the two show the same edges.
    glm::mat4 halfPixel(1.0f);
    // Clip space is 2 wide, so 1/w is half a pixel: for a view 800 wide, 0.00125. As the last
    // column is multiplied by the clip w, the shift stays the same on screen at any distance.
    halfPixel[3][0] = -1.0f / static_cast<float>(w);
    halfPixel[3][1] = 1.0f / static_cast<float>(h);
    const glm::mat4 viewProjection = halfPixel * ToGlClip(camera_.projection) * camera_.view;
    const glm::vec3 eye = camera.transform().Position();
    const glm::vec3 forward = camera.transform().Forward();
    // Uniforms belong to a program, so each gets this camera's values, and before Flush, which
    // draws at once.
    for (MeshProgram* mesh : {&flat_, &bent_, &pictured_}) {
        mesh->SetCamera(viewProjection, eye, forward, camera.IsOrthographic());
    }
    glUseProgram(sparkProgram_.Id());
    glUniformMatrix4fv(spark_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform2f(spark_.viewport, static_cast<float>(w), static_cast<float>(h));
    Flush();
}

void GlSceneDrawer::AddMesh(const MeshRenderer& renderer) {
    const MeshFilter* filter = renderer.Filter();
    const Mesh* mesh = filter ? filter->GetMesh() : nullptr;
    if (!mesh || mesh->Vertices().empty()) {
        return;
    }
    GlMeshCache::Entry& entry = meshes_.Get(*mesh, frame_);
    const glm::mat4 toWorld = renderer.transform().LocalToWorld();
    const glm::vec3 origin(toWorld[3]);
    const auto& materials = renderer.Materials();
    // A submesh becomes an entry of its own, as its material may differ in cull, bend or opacity.
    // They share the object's origin as their depth, so see-through submeshes of one object tie in
    // the sort and keep their order here.
    for (std::size_t s = 0; s < entry.submeshes.size(); ++s) {
        if (entry.submeshes[s].count == 0) {
            continue;
        }
        // Submeshes beyond the last material use the last one: three submeshes with two materials
        // take 0, 1 and 1.
        const Material* material =
            materials.empty() ? nullptr : &materials[std::min(s, materials.size() - 1)];
        Key key;
        key.order = renderer.SortingOrder();
        key.mesh = &entry;
        key.submesh = s;
        if (material) {
            ReadFloats(*material, key.cull, key.bend);
        }
        Add(key, toWorld, material ? material->GetColor() : Color{}, origin);
    }
}

void GlSceneDrawer::AddSprite(const SpriteRenderer& sprite) {
    const glm::vec2 size = sprite.Size();
    glm::mat4 toWorld = sprite.transform().LocalToWorld();
    const glm::vec3 origin(toWorld[3]);
    // Scaling the first two columns stretches the square along the object's own axes, before its
    // rotation: a size of 2 x 3 puts the corners at ±1 and ±1.5.
    toWorld[0] *= size.x;
    toWorld[1] *= size.y;
    Color color = sprite.GetColor();
    if (!sprite.Materials().empty()) {
        const Color& tint = sprite.GetMaterial(0).GetColor();
        color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    Key key;
    key.order = sprite.SortingOrder();
    // Without a picture's name or a world to look it up in, the page stays null and the sprite is
    // drawn as a square of plain colour, lit like a mesh.
    if (sprites_ && !sprite.Sprite().empty()) {
        const SpriteTexels texels = sprites_->Texels(sprite);
        if (!texels.page) {
            return;  // not in its atlas: the atlas has said so once
        }
        key.page = texels.page;
        key.uv = {texels.uvMin, texels.uvMax};
    }
    key.mesh = &meshes_.Get(square_, frame_);
    Add(key, toWorld, color, origin);
}

// Files one submesh or sprite as a pane of glass or into an opaque batch, then writes its record
// there. The pointer to the record holds only until the list grows again, so it is filled at once.
void GlSceneDrawer::Add(const Key& key, const glm::mat4& toWorld, const Color& color,
                        const glm::vec3& origin) {
    Instance* instance = nullptr;
    // A picture has see-through texels, whatever its tint.
    if (key.page || !Shading::IsOpaque(color)) {
        glass_.push_back({key, DepthOf(origin), {}});
        instance = &glass_.back().instance;
    } else {
        instance = &OpaqueBatch(key).instances.emplace_back();
    }
    // glm stores columns, so each row is gathered across them. The fourth row is left out: the
    // shader takes it as 0, 0, 0, 1, which holds for an affine placement.
    for (int row = 0; row < 3; ++row) {
        instance->rows[row] = {toWorld[0][row], toWorld[1][row], toWorld[2][row], toWorld[3][row]};
    }
    // Clamped before the light is applied: a channel of 1.5 at brightness 0.5 shows as 0.5, not
    // 0.75.
    instance->color = glm::clamp(glm::vec4(color.r, color.g, color.b, color.a), 0.0f, 1.0f);
}

// Tries the batch used last before searching, so a run of renderers with one key costs one
// comparison each. The index is checked against the size because Flush erases batches. When the
// search fails, its end position is the index that push_back then fills. The reference holds until
// the next batch is added.
GlSceneDrawer::Batch& GlSceneDrawer::OpaqueBatch(const Key& key) {
    if (lastBatch_ >= batches_.size() || !(batches_[lastBatch_].key == key)) {
        const auto found = std::find_if(batches_.begin(), batches_.end(),
                                        [&](const Batch& b) { return b.key == key; });
        lastBatch_ = static_cast<std::size_t>(found - batches_.begin());
        if (found == batches_.end()) {
            batches_.push_back({key, {}, frame_});
        }
    }
    Batch& batch = batches_[lastBatch_];
    batch.lastUsed = frame_;
    return batch;
}

void GlSceneDrawer::AddParticles(const ParticleSystem& system) {
    particles_.clear();
    system.CollectParticles(particles_);
    if (particles_.empty()) {
        return;
    }
    Cloud cloud;
    cloud.depth = DepthOf(system.transform().Position());
    cloud.size = system.StartSize();
    // Taken before the particles are appended: after a system of 10, the next cloud starts at 10.
    // The cloud is sorted as a whole by its system's position, its particles keeping the order
    // they were collected in.
    cloud.first = sparks_.size();
    cloud.count = particles_.size();
    for (const ParticleSystem::Particle& particle : particles_) {
        Spark spark;
        spark.centre = particle.position;
        Pack(particle.color, spark.color);
        sparks_.push_back(spark);
    }
    clouds_.push_back(cloud);
}

// Only the third row of the view matrix times the point, its z before the camera. Flush takes the
// larger value as the farther.
float GlSceneDrawer::DepthOf(const glm::vec3& world) const {
    const glm::mat4& v = camera_.view;
    return v[0][2] * world.x + v[1][2] * world.y + v[2][2] * world.z + v[3][2];
}

// Turns the gathered lists into calls: collects them, sorts them, lays their records out in
// drawing order, uploads, then draws. A call's `index` points into the list of its kind, so those
// lists must not change until the last draw.
void GlSceneDrawer::Flush() {
    calls_.clear();
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        if (!batches_[i].instances.empty()) {
            calls_.push_back({batches_[i].key.order, Call::Kind::Opaque, 0.0f, i, 0, 0});
        }
    }
    for (std::size_t i = 0; i < glass_.size(); ++i) {
        calls_.push_back({glass_[i].key.order, Call::Kind::Glass, glass_[i].depth, i, 0, 0});
    }
    for (std::size_t i = 0; i < clouds_.size(); ++i) {
        // Clouds take their turn in order 0, so a sprite of order 1 covers them and one of order
        // -1 lies beneath.
        calls_.push_back({0, Call::Kind::Cloud, clouds_[i].depth, i, 0, 0});
    }
    // By order; within one, the opaque first, then the see-through from the farthest.
    std::stable_sort(calls_.begin(), calls_.end(), [](const Call& a, const Call& b) {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        const bool aOpaque = a.kind == Call::Kind::Opaque;
        const bool bOpaque = b.kind == Call::Kind::Opaque;
        if (aOpaque != bOpaque) {
            return aOpaque;
        }
        // Two opaque calls compare as equal, so the stable sort leaves them as they were and the
        // depth buffer settles which shows. Among the others, depth 9 comes before depth 4.
        return !aOpaque && a.depth > b.depth;
    });

    // The instances in the order drawn; panes of glass of one key next to each other go in one
    // call.
    staged_.clear();
    // The call that heads the current run of panes; calls_ does not grow in this loop, so the
    // pointer holds. Keys A, A, B, A give counts 2, 0, 1, 1.
    Call* pane = nullptr;
    for (Call& call : calls_) {
        if (call.kind == Call::Kind::Opaque) {
            const auto& instances = batches_[call.index].instances;
            call.first = staged_.size();
            call.count = instances.size();
            staged_.insert(staged_.end(), instances.begin(), instances.end());
            pane = nullptr;
        } else if (call.kind == Call::Kind::Glass) {
            const Glass& glass = glass_[call.index];
            if (pane && glass_[pane->index].key == glass.key) {
                ++pane->count;
            } else {
                call.first = staged_.size();
                call.count = 1;
                pane = &call;
            }
            // Staged for a joined pane as well, so the records of a run lie side by side, as one
            // call needs them.
            staged_.push_back(glass.instance);
        } else {
            // A cloud stages no records but still ends the run, or panes behind and in front of it
            // would be drawn together.
            pane = nullptr;
        }
    }
    if (!staged_.empty()) {
        UploadRecords();
    }
    if (!sparks_.empty()) {
        // Fresh storage each time, so GL need not wait for an earlier camera's draws that still
        // read the old particles.
        glBindBuffer(GL_ARRAY_BUFFER, sparkBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sparks_.size() * sizeof(Spark)),
                     sparks_.data(), GL_STREAM_DRAW);
    }

    bool started = false;
    int order = 0;
    for (const Call& call : calls_) {
        // A cloud's count stays 0 here, its particles being counted in clouds_, so its kind has to
        // be tested too.
        if (call.kind != Call::Kind::Cloud && call.count == 0) {
            continue;  // drawn with the pane before it
        }
        if (started && call.order != order) {
            // A higher order is drawn over whatever is there.
            glDepthMask(GL_TRUE);
            // Depth writes are turned on first because glClear obeys the mask, and the scissor
            // holds the clear to this camera's view. The first call needs none, DrawCamera having
            // cleared already.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        started = true;
        order = call.order;
        const bool opaque = call.kind == Call::Kind::Opaque;
        opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
        // See-through things are tested against the depths of opaque ones but write none, so
        // particles of a cloud, unsorted among themselves, do not cut holes in each other.
        glDepthMask(opaque ? GL_TRUE : GL_FALSE);
        if (call.kind == Call::Kind::Cloud) {
            DrawCloud(clouds_[call.index]);
        } else {
            const Key& key = opaque ? batches_[call.index].key : glass_[call.index].key;
            DrawInstances(key, call.first, call.count);
        }
    }

    // Batches not drawn for a while go, with the meshes they name.
    std::erase_if(batches_,
                  [&](const Batch& b) { return frame_ - b.lastUsed > GlMeshCache::KEEP_FRAMES; });
}

void GlSceneDrawer::UploadRecords() {
    // Rounds up to whole rows: 256 records take one row, 257 take two.
    const auto rows = static_cast<int>((staged_.size() + kRecordsPerRow - 1) / kRecordsPerRow);
    // The upload below reads a full rectangle, so the last row is padded: 300 records become 512.
    // Without that it would read past the end of the vector.
    staged_.resize(static_cast<std::size_t>(rows) * kRecordsPerRow);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, records_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Grows at least twofold, so that a slowly rising count seldom makes a new texture: from 4
    // rows, a need of 5 gives 8 and a need of 20 gives 20. The new texture starts without
    // contents, and the upload fills the rows in use.
    if (rows > recordRows_) {
        recordRows_ = std::max(rows, 2 * recordRows_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRecordsPerRow * 4, recordRows_, 0, GL_RGBA,
                     GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRecordsPerRow * 4, rows, GL_RGBA, GL_FLOAT,
                    staged_.data());
}

void GlSceneDrawer::DrawInstances(const Key& key, std::size_t first, std::size_t count) {
    GlMeshCache::Entry& mesh = *key.mesh;
    const GlMeshCache::SubMesh& submesh = mesh.submeshes[key.submesh];
    // A picture decides first, so a key with a page uses the sprite shader; otherwise the zero
    // that ReadFloats leaves for no bend picks the flat one.
    const MeshProgram& program = key.page ? pictured_ : key.bend == glm::vec2(0.0f) ? flat_ : bent_;
    glUseProgram(program.program.Id());
    // Has to come before the draw, whose index range spans `count` copies of the submesh.
    meshes_.Reserve(mesh, count);
    key.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    if (key.page) {
        // Pictures go on a unit of their own so that the records stay bound on unit 0 for this
        // call and those after it.
        glActiveTexture(GL_TEXTURE0 + kPictureUnit);
        pages_.Bind(*key.page);
        glActiveTexture(GL_TEXTURE0);
        glUniform4f(program.uv, key.uv.x, key.uv.y, key.uv.z, key.uv.w);
    }
    glUniform2f(program.bend, key.bend.x, key.bend.y);
    // Copies number from 0 in each call, so this moves them to their own records: with a first of
    // 10, copy 2 reads record 12.
    glUniform1i(program.first, static_cast<GLint>(first));
    // The copies' indices follow one another from the submesh's offset: 36 indices and 10 copies
    // draw 360, counted below as 120 triangles.
    glDrawElements(GL_TRIANGLES, submesh.count * static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   At(submesh.offset));
    drawn_ += static_cast<std::size_t>(submesh.count / 3) * count;
    instances_ += count;
    ++callsDrawn_;
}

void GlSceneDrawer::DrawCloud(const Cloud& cloud) {
    glUseProgram(sparkProgram_.Id());
    glBindVertexArray(sparkArray_);
    // glVertexAttribPointer remembers the buffer bound when it is called, so this binding has to
    // come before the two pointers.
    glBindBuffer(GL_ARRAY_BUFFER, sparkBuffer_);
    const std::size_t base = cloud.first * sizeof(Spark);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Spark),
                          At(base + offsetof(Spark, centre)));
    // The colour's bytes are normalized, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Spark),
                          At(base + offsetof(Spark, color)));
    // The mesh drawn before may have left culling on.
    glDisable(GL_CULL_FACE);
    // Half a particle's side in pixels where the clip w is 1; the shader divides by the real w. A
    // size of 0.2, a projection scale of 1.5 and a view 800 high give 0.1 * 1.5 * 400 = 60: 6
    // pixels at w 10, and at w 100 the 0.6 is raised to 1.
    glUniform1f(spark_.halfPixels,
                cloud.size * 0.5f * camera_.projection[1][1] * camera_.rect.w * 0.5f);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(cloud.count));
    drawn_ += 2 * cloud.count;
    instances_ += cloud.count;
    ++callsDrawn_;
}

}  // namespace engine
