#pragma once

#include <string>

namespace engine {

// A linked pair of shaders of the current GL context. Empty until built; deleted with it.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles both stages and links them; false, with the compiler's words in `whyNot`, when
    // either does not compile or they do not link.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
               std::string& whyNot);

    unsigned int Id() const { return id_; }
    // The location of a uniform; -1 when the shaders have none of that name (or dropped it).
    int Uniform(const char* name) const;

  private:
    unsigned int id_ = 0;
};

}  // namespace engine
