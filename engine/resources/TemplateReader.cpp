/*
 * Turns the JSON of a template or scene into detached object trees, in two passes. The build pass
 * checks keys, creates objects and attaches components, and puts in pending_ those with fields to
 * read or checks to run. The caller then tells the context about the finished roots and calls
 * ReadFields, which works through pending_. Pending entries point into the JSON document and the
 * built tree, so both must stay alive and in place between the passes. Errors go through the
 * shared context, whose scopes track the place in the file.
 */
#include "engine/resources/TemplateReader.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ReadContext.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TypeInfo.h"
#include "engine/resources/ValueCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerTable.h"

namespace engine {

namespace {

const char* kObjectKeys =
    "one of name, layer, active, position, rotation, scale, components, children";

}  // namespace

TemplateReader::TemplateReader(ReadContext& context, const Resources& resources)
    : context_(context), resources_(resources) {}

std::unique_ptr<GameObject> TemplateReader::BuildTemplate(const Json& in) {
    // ReadName comes first because it also rejects anything but an object, which Build takes for
    // granted when it iterates over keys.
    auto root = GameObject::CreateDetached(ReadName(in));
    Build(in, *root);
    return root;
}

std::vector<std::unique_ptr<GameObject>> TemplateReader::BuildScene(const Json& in) {
    if (!in.is_array()) {
        context_.Fail("a scene: an array of root objects", in);
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // The index becomes part of the place, so an error in the second root is reported under 1.
        ReadContext::Scope scope(context_, i);
        roots.push_back(GameObject::CreateDetached(ReadName(in[i])));
        Build(in[i], *roots.back());
    }
    return roots;
}

std::string TemplateReader::ReadName(const Json& in) {
    if (!in.is_object()) {
        context_.Fail("an object with a \"name\"", in);
    }
    auto it = in.find("name");
    if (it == in.end()) {
        context_.FailDescribed("an object with a \"name\"", "an object without one");
    }
    ReadContext::Scope scope(context_, "name");
    std::string name;
    ValueCodec<std::string>::Read(*it, name, context_);
    return name;
}

// Applies each key as it is met, then descends into children. A key left out keeps whatever the
// new object started with, and an unknown key is an error, so a misspelt one cannot pass
// unnoticed.
void TemplateReader::Build(const Json& in, GameObject& object) {
    for (auto it = in.begin(); it != in.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        ReadContext::Scope scope(context_, key);
        // Already read by ReadName, since an object needs its name to be created; it is listed so
        // that it does not count as unknown.
        if (key == "name") {
            continue;
        } else if (key == "layer") {
            ReadLayer(value, object);
        } else if (key == "active") {
            bool active = true;
            ValueCodec<bool>::Read(value, active, context_);
            object.SetActive(active);
        } else if (key == "position" || key == "rotation" || key == "scale") {
            glm::vec3 v(0.0f);
            ValueCodec<glm::vec3>::Read(value, v, context_);
            Transform& t = object.GetTransform();
            if (key == "position") {
                t.SetLocalPosition(v);
            } else if (key == "rotation") {
                t.SetLocalEulerAngles(v);
            } else {
                t.SetLocalScale(v);
            }
        } else if (key == "components") {
            if (!value.is_array()) {
                context_.Fail("an array of components", value);
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                ReadContext::Scope item(context_, i);
                ReadComponent(value[i], object);
            }
        } else if (key == "children") {
            if (!value.is_array()) {
                context_.Fail("an array of child objects", value);
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                ReadContext::Scope item(context_, i);
                // The child is created under its parent before its own keys are read, and children
                // keep the order of the array.
                Build(value[i], *object.CreateChild(ReadName(value[i])));
            }
        } else {
            context_.FailDescribed(kObjectKeys, "the unknown key '" + key + "'");
        }
    }
}

// Takes a name or a number; what matches neither falls through to the error at the end, which
// lists the named layers. The range is tested as a 64-bit value before narrowing: 4294967296 would
// turn into 0 as a 32-bit int, but fails the test against kCount. A number written as 2.0 is no
// integer and is refused too.
void TemplateReader::ReadLayer(const Json& in, GameObject& object) {
    const LayerTable& layers = resources_.Layers();
    if (in.is_string()) {
        const int number = layers.IndexOf(in.get<std::string>());
        if (number >= 0) {
            object.SetLayer(number);
            return;
        }
    } else if (in.is_number_integer() && in.get<std::int64_t>() >= 0 &&
               in.get<std::int64_t>() < LayerTable::kCount) {
        object.SetLayer(in.get<int>());
        return;
    }
    std::string names;
    for (int i = 0; i < LayerTable::kCount; ++i) {
        if (!layers.NameOf(i).empty()) {
            names += ", \"" + layers.NameOf(i) + "\"";
        }
    }
    context_.Fail("a layer number 0..31 or a layer name (" + names.substr(2) + ")", in);
}

void TemplateReader::ReadComponent(const Json& in, GameObject& object) {
    if (!in.is_object()) {
        context_.Fail("a component: {\"type\": ..., \"fields\": {...}}", in);
    }
    // Both keys are only collected in the loop and used after it, so "fields" may come before
    // "type".
    const TypeInfo* type = nullptr;
    const Json* fields = nullptr;
    for (auto it = in.begin(); it != in.end(); ++it) {
        ReadContext::Scope scope(context_, it.key());
        if (it.key() == "type") {
            if (!it.value().is_string()) {
                context_.Fail("the name of a registered component type", it.value());
            }
            type = context_.Registry().Find(it.value().get<std::string>());
            // A registered data class is refused as well, since only component types can be
            // attached to an object.
            if (!type || type->GetKind() != TypeInfo::Kind::Component) {
                context_.Fail("the name of a registered component type", it.value());
            }
        } else if (it.key() == "fields") {
            fields = &it.value();
        } else {
            context_.FailDescribed("one of type, fields", "the unknown key '" + it.key() + "'");
        }
    }
    if (!type) {
        context_.FailDescribed("a component with a \"type\"", "a component without one");
    }
    Component* component = object.AttachComponent(type->CreateComponent());
    // The place is copied because the scopes that form it are gone by the second pass. For the
    // second component of a template's first child it is children, 0, components, 1, with "fields"
    // added when present.
    std::vector<std::string> tokens = context_.Tokens();
    if (fields) {
        tokens.push_back("fields");
    }
    context_.NotePlace(*component, tokens);
    // A component with neither fields nor checks has nothing to do in the second pass and is left
    // out.
    if (fields || type->HasChecks()) {
        pending_.push_back(Pending{component, type, fields, std::move(tokens)});
    }
}

// Has to run after the context has been given the roots. Components are handled in the order they
// were attached, each with its saved place restored so that errors point at the right spot.
void TemplateReader::ReadFields() {
    for (const Pending& p : pending_) {
        context_.SetTokens(p.tokens);
        void* self = p.type->Self(*p.component);
        if (p.fields) {
            p.type->ReadFields(*p.fields, self, context_);
        } else {
            // A component left as its class makes it still keeps its class's rules.
            context_.DeferCheck(*p.type, self);
        }
    }
    // Clears the last component's place, so that errors raised later are not reported there;
    // emptying pending_ makes a second call do nothing.
    context_.SetTokens({});
    pending_.clear();
}

}  // namespace engine
