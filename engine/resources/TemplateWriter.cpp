/*
 * Writes templates, scenes and data assets back to the JSON form that the readers take. Each
 * public method makes a fresh context, and for trees gives it the roots before WriteObject
 * descends through components and children. Objects are written with every key, defaults included.
 */
#include "engine/resources/TemplateWriter.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ValueCodec.h"
#include "engine/resources/WriteContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerTable.h"

namespace engine {

TemplateWriter::TemplateWriter(const Resources& resources) : resources_(resources) {}

Json TemplateWriter::WriteTemplate(const GameObject& root) const {
    WriteContext context(resources_.Registry(), &resources_);
    context.SetTemplateRoot(&root);
    return WriteObject(root, context);
}

Json TemplateWriter::WriteScene(const std::vector<const GameObject*>& roots) const {
    WriteContext context(resources_.Registry(), &resources_);
    context.SetSceneRoots(roots);
    // Made an array explicitly so that a scene without roots is written as [] and not as null,
    // which BuildScene would refuse.
    Json out = Json::array();
    for (const GameObject* root : roots) {
        out.push_back(WriteObject(*root, context));
    }
    return out;
}

Json TemplateWriter::WriteData(std::type_index type, const void* data) const {
    WriteContext context(resources_.Registry(), &resources_);
    const TypeInfo& info = resources_.Registry().GetData(type);
    // The library turns a list of pairs that each start with a string into an object, so this
    // gives {"type": ..., "fields": ...}.
    return {{"type", info.Name()}, {"fields", info.WriteFields(data, context)}};
}

Json TemplateWriter::WriteObject(const GameObject& object, WriteContext& context) const {
    Json out = Json::object();
    out["name"] = object.Name();
    const int layer = object.Layer();
    // The range is tested before NameOf is called. A layer without a name is written as its
    // number, which ReadLayer accepts from 0 up to kCount - 1.
    const bool named =
        layer >= 0 && layer < LayerTable::kCount && !resources_.Layers().NameOf(layer).empty();
    out["layer"] = named ? Json(resources_.Layers().NameOf(layer)) : Json(layer);
    out["active"] = object.ActiveSelf();
    const Transform& t = object.GetTransform();
    out["position"] = ValueCodec<glm::vec3>::Write(t.LocalPosition(), context);
    out["rotation"] = ValueCodec<glm::vec3>::Write(t.LocalEulerAngles(), context);
    out["scale"] = ValueCodec<glm::vec3>::Write(t.LocalScale(), context);
    Json components = Json::array();
    for (const auto& owned : object.Components()) {
        const Component& component = *owned;
        // typeid needs the reference, not the pointer, to give the component's actual class
        // instead of the declared one.
        const TypeInfo& type = resources_.Registry().GetComponent(typeid(component));
        components.push_back(
            {{"type", type.Name()}, {"fields", type.WriteFields(type.Self(component), context)}});
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    for (const auto& child : object.Children()) {
        children.push_back(WriteObject(*child, context));
    }
    out["children"] = std::move(children);
    return out;
}

}  // namespace engine
