#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Json.h"

namespace engine {

class Component;
class GameObject;
class ReadContext;
class Resources;
class TypeInfo;

// Builds object trees from the JSON of a template or a scene file. Reading goes in two
// passes: first every object and component, then the components' fields, so that a reference
// may name an object that comes later in the file.
class TemplateReader {
  public:
    TemplateReader(ReadContext& context, const Resources& resources);

    // Pass one: a template's detached tree, or a scene file's detached root objects.
    std::unique_ptr<GameObject> BuildTemplate(const Json& in);
    std::vector<std::unique_ptr<GameObject>> BuildScene(const Json& in);
    // Pass two, once the context knows the tree: the authored fields of every component.
    void ReadFields();

  private:
    struct Pending {
        Component* component;
        const TypeInfo* type;
        const Json* fields;
        std::vector<std::string> tokens;
    };

    std::string ReadName(const Json& in);
    void Build(const Json& in, GameObject& object);
    void ReadLayer(const Json& in, GameObject& object);
    void ReadComponent(const Json& in, GameObject& object);

    ReadContext& context_;
    const Resources& resources_;
    std::vector<Pending> pending_;
};

}  // namespace engine
