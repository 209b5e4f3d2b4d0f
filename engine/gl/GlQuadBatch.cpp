/*
 * Draws textured, tinted quads given in screen pixels, from one vertex buffer refilled at each
 * draw. Build must succeed first: it makes the program and a vertex array that records the layout
 * and both buffers. Draw turns the list into corners, extends the index buffer if needed, sets the
 * blending state and issues the calls, with textures bound through the shared page cache. It
 * leaves blending off and no vertex array bound.
 */
#include "engine/gl/GlQuadBatch.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "engine/gl/GlPageTextures.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

// Pixels of the screen (y down) to GL's -1..1 (y up).
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uPage;
out vec4 outColor;
void main() {
    outColor = texture(uPage, vUv) * vColor;
}
)";

// With a buffer bound, GL takes these pointer arguments as byte offsets into it.
const void* At(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// GL ignores the name 0 when deleting, so a batch that was never built can be destroyed too.
GlQuadBatch::~GlQuadBatch() {
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &array_);
}

bool GlQuadBatch::Build(std::string& whyNot) {
    if (!program_.Build("interface", kVertex, kFragment, whyNot)) {
        return false;
    }
    screenUniform_ = program_.Uniform("uScreen");
    glUseProgram(program_.Id());
    // The sampler's unit is stored in the program, so setting it once is enough; it matches the
    // GL_TEXTURE0 that Draw makes active.
    glUniform1i(program_.Uniform("uPage"), 0);

    glGenVertexArrays(1, &array_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), At(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), At(offsetof(Vertex, uv)));
    // Normalised: bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          At(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void GlQuadBatch::Draw(const UiDrawList& list, glm::ivec2 screen) {
    // Reset before the test, so an empty list reports no calls; it also leaves the GL state
    // untouched.
    calls_ = 0;
    const auto& quads = list.Quads();
    if (!quads.empty()) {
        vertices_.clear();
        for (const UiQuad& q : quads) {
            // Corners run from min around the quad: along the top edge, to max, then back to
            // min.x. The index pattern below relies on this order.
            const glm::vec2 corners[4][2] = {{q.min, q.uvMin},
                                             {{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}},
                                             {q.max, q.uvMax},
                                             {{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}}};
            for (const auto& [position, uv] : corners) {
                vertices_.push_back(
                    {position, uv, {q.color[0], q.color[1], q.color[2], q.color[3]}});
            }
        }
        // Bound before the index upload, because GL_ELEMENT_ARRAY_BUFFER refers to the buffer
        // recorded in this array.
        glBindVertexArray(array_);
        // Indices depend only on a quad's position in the list, so the buffer is rebuilt only for
        // a longer list than before; shorter ones use its beginning.
        if (quads.size() > indexedQuads_) {
            indices_.clear();
            for (std::uint32_t i = 0; i < quads.size(); ++i) {
                // Two triangles sharing the diagonal from corner 0 to 2: quad 2 gives 8, 9, 10 and
                // 8, 10, 11.
                for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                    indices_.push_back(4 * i + corner);
                }
            }
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                         indices_.data(), GL_STATIC_DRAW);
            indexedQuads_ = quads.size();
        }
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);

        glViewport(0, 0, screen.x, screen.y);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own source factor of one so that coverage adds up: 0.5 over 0.5 gives
        // 0.75, where GL_SRC_ALPHA would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_.Id());
        glUniform2f(screenUniform_, static_cast<float>(screen.x), static_cast<float>(screen.y));
        glActiveTexture(GL_TEXTURE0);
        // A call for each run of quads of one page, in the list's order.
        for (std::size_t run = 0; run < quads.size();) {
            const std::uint32_t id = quads[run].page;
            std::size_t end = run;
            while (end < quads.size() && quads[end].page == id) {
                ++end;
            }
            // A run whose page the list does not know is skipped, and the runs after it are still
            // drawn.
            if (const TexturePage* page = list.Page(id)) {
                pages_.Bind(*page);
                // Six indices a quad: for pages A, A, B the second call draws 6 indices from byte
                // 48.
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - run) * 6), GL_UNSIGNED_INT,
                               At(run * 6 * sizeof(std::uint32_t)));
                ++calls_;
            }
            run = end;
        }
        // Unbound so that index buffers bound later by other code do not replace the one recorded
        // here.
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }
}

}  // namespace engine
