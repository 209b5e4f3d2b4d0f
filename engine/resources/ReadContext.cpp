/*
 * Tracks the place in an asset file while it is read, resolves reference values and raises the
 * errors that name that place. tokens_ is the state the parts share: Scope adds and drops one
 * step, At and RunChecks swap in a recorded place, and Pointer builds from it what the Fail
 * methods report. The roots must be set before a path reference is read. Checks queued by
 * DeferCheck wait until RunChecks is called.
 */
#include "engine/resources/ReadContext.h"

#include <limits>

#include "engine/resources/AssetFormatException.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TypeInfo.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// JSON Pointer reserves '~' and '/', so the key a/b~c becomes a~1b~0c. Going character by
// character keeps the '~' of a written escape from being escaped again.
std::string EscapeToken(const std::string& token) {
    std::string out;
    for (char c : token) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

const char* kReferenceForms = "null, {\"path\": \"...\"} or {\"asset\": \"...\"}";

}  // namespace

ReadContext::Scope::Scope(ReadContext& context, std::string key) : context_(context) {
    context_.tokens_.push_back(std::move(key));
}

ReadContext::Scope::Scope(ReadContext& context, std::size_t index) : context_(context) {
    context_.tokens_.push_back(std::to_string(index));
}

ReadContext::Scope::~Scope() {
    // Scopes must end in the reverse order of their making, since each one drops whatever token is
    // last. When Fail throws, the pointer text has been built before this runs.
    context_.tokens_.pop_back();
}

// kept_ takes its copy before tokens_ is replaced, so a component without a noted place just gets
// the same tokens back.
ReadContext::At::At(ReadContext& context, const Component& component)
    : context_(context), kept_(context.tokens_) {
    if (auto it = context_.places_.find(&component); it != context_.places_.end()) {
        context_.tokens_ = it->second;
    }
}

ReadContext::At::~At() {
    context_.tokens_ = std::move(kept_);
}

ReadContext::ReadContext(std::string file, const ComponentRegistry& registry, Resources* resources)
    : file_(std::move(file)), registry_(registry), resources_(resources) {}

const TypeInfo& ReadContext::DataType(std::type_index type) const {
    return registry_.GetData(type);
}

const EnumInfo& ReadContext::Enum(std::type_index type) const {
    return registry_.GetEnum(type);
}

std::string ReadContext::NameOf(std::type_index type) const {
    return registry_.NameOf(type);
}

// The tokens units, 3 and name give /units/3/name.
std::string ReadContext::Pointer() const {
    std::string out;
    for (const std::string& token : tokens_) {
        out += "/" + EscapeToken(token);
    }
    return out;
}

// scene_ decides how ResolvePath reads the first name: here the root is implied and the path
// starts below it.
void ReadContext::SetTemplateRoot(GameObject* root) {
    scene_ = false;
    roots_ = {root};
}

void ReadContext::SetSceneRoots(std::vector<GameObject*> roots) {
    scene_ = true;
    roots_ = std::move(roots);
}

void ReadContext::Fail(const std::string& expected) const {
    throw AssetFormatException(file_, Pointer(), expected);
}

void ReadContext::Fail(const std::string& expected, const Json& found) const {
    throw AssetFormatException(file_, Pointer(), expected, Describe(found));
}

void ReadContext::FailDescribed(const std::string& expected, const std::string& found) const {
    throw AssetFormatException(file_, Pointer(), expected, found);
}

std::string ReadContext::Describe(const Json& value) {
    std::string text = value.dump();
    constexpr std::size_t kMax = 60;
    if (text.size() > kMax) {
        // A longer text is cut to its first 60 bytes and three dots.
        text = text.substr(0, kMax) + "...";
    }
    return text;
}

ReadContext::Reference ReadContext::ReadReference(const Json& in, bool allowPath, bool allowAsset) {
    Reference out;
    if (in.is_null()) {
        return out;
    }
    const std::string forms = allowPath && allowAsset ? kReferenceForms
                              : allowPath             ? "null or {\"path\": \"...\"}"
                                                      : "null or {\"asset\": \"...\"}";
    if (!in.is_object()) {
        Fail(forms, in);
    }
    for (auto it = in.begin(); it != in.end(); ++it) {
        if (it.key() != "path" && it.key() != "asset" && it.key() != "component") {
            // The scope puts the offending key itself into the reported pointer.
            Scope scope(*this, it.key());
            FailDescribed(forms, "the unknown key '" + it.key() + "'");
        }
    }
    const bool hasPath = in.contains("path");
    const bool hasAsset = in.contains("asset");
    // Equal means both keys or neither, and a reference needs exactly one.
    if (hasPath == hasAsset) {
        Fail(forms, in);
    }
    if (hasAsset) {
        if (!allowAsset) {
            Fail(forms, in);
        }
        if (in.contains("component")) {
            Scope scope(*this, "component");
            FailDescribed("no \"component\" beside \"asset\"", "a component index");
        }
        Scope scope(*this, "asset");
        const Json& asset = in["asset"];
        if (!asset.is_string() || !Resources::IsResourcePath(asset.get<std::string>())) {
            Fail("a resource path such as \"Prefabs/Units/Knight\"", asset);
        }
        out.kind = Reference::Kind::Asset;
        out.asset = asset.get<std::string>();
        return out;
    }
    if (!allowPath) {
        Fail(forms, in);
    }
    // roots_ stays empty until SetTemplateRoot or SetSceneRoots is called, and ResolvePath needs a
    // root to start from.
    if (roots_.empty()) {
        FailDescribed("an asset reference",
                      "a path reference in a data asset, which has no objects");
    }
    {
        Scope scope(*this, "path");
        const Json& path = in["path"];
        if (!path.is_string()) {
            Fail("a path of object names such as \"Body/Flag\"", path);
        }
        out.object = ResolvePath(path.get<std::string>());
    }
    out.kind = Reference::Kind::Path;
    // An absent key leaves out.component at -1, so the reference names the object alone.
    if (in.contains("component")) {
        Scope scope(*this, "component");
        const Json& index = in["component"];
        const std::size_t count = out.object->Components().size();
        // With two components, 0 and 1 pass while -1, 2 and 1.0 fail. An unsigned number too large
        // for int64 turns negative in the conversion and fails as well.
        if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
            index.get<std::int64_t>() >= static_cast<std::int64_t>(count)) {
            Fail("the index of one of the " + std::to_string(count) + " components of '" +
                     out.object->Name() + "'",
                 index);
        }
        out.component = index.get<int>();
    }
    return out;
}

GameObject* ReadContext::ResolvePath(const std::string& path) {
    std::vector<std::string> names;
    if (!path.empty()) {
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = path.find('/', start);
            // At the last name slash is npos, and substr cuts the huge length down to the rest of
            // the text. "Body/Flag" gives Body and Flag; "Body/" gives Body and an empty name.
            names.push_back(path.substr(start, slash - start));
            if (slash == std::string::npos) {
                break;
            }
            start = slash + 1;
        }
    }
    // Each step must name exactly one object: a reference to one of two namesakes would
    // silently pick the wrong one.
    auto pick = [&](const std::vector<GameObject*>& candidates, const std::string& name,
                    const std::string& where) -> GameObject* {
        GameObject* found = nullptr;
        for (GameObject* candidate : candidates) {
            if (candidate->Name() == name) {
                if (found) {
                    FailDescribed("a path that names one object",
                                  "two objects named '" + name + "' " + where);
                }
                found = candidate;
            }
        }
        if (!found) {
            FailDescribed(
                "a path to an object of this " + std::string(scene_ ? "scene" : "template"),
                "no object named '" + name + "' " + where + " (path \"" + path + "\")");
        }
        return found;
    };
    std::size_t step = 0;
    GameObject* current = nullptr;
    if (scene_) {
        if (names.empty()) {
            FailDescribed("a path that starts with the name of a root object", "\"\"");
        }
        current = pick(roots_, names[0], "among the root objects");
        // The first name is used up on the roots, so the walk below starts at the second one.
        step = 1;
    } else {
        // With an empty path there are no names, so the loop below is skipped and the root itself
        // is the answer.
        current = roots_.front();
    }
    for (; step < names.size(); ++step) {
        std::vector<GameObject*> children;
        for (const auto& child : current->Children()) {
            children.push_back(child.get());
        }
        current = pick(children, names[step], "under '" + current->Name() + "'");
    }
    return current;
}

void ReadContext::DeferCheck(const TypeInfo& type, const void* object) {
    // The tokens are copied, because the open scopes will have dropped theirs by the time the
    // check runs. The object must still exist then, as just its pointer is kept.
    deferred_.push_back(Deferred{&type, object, tokens_});
}

void ReadContext::NotePlace(const Component& component, std::vector<std::string> tokens) {
    places_[&component] = std::move(tokens);
}

void ReadContext::RunChecks() {
    const std::vector<std::string> kept = tokens_;
    // A check must not defer another one, since the list would grow under this loop. The first
    // check that throws ends the run.
    for (const Deferred& d : deferred_) {
        tokens_ = d.tokens;
        d.type->CheckObject(d.object, *this);
    }
    // Emptied so that a second call does not repeat these checks.
    deferred_.clear();
    tokens_ = kept;
}

GameObject* ReadContext::LoadTemplate(const std::string& path) {
    if (!resources_) {
        FailDescribed("no asset references here", "\"" + path + "\"");
    }
    const Resources::Asset* asset = resources_->LoadAsset(path);
    if (!asset) {
        FailDescribed("the resource path of a template", "\"" + path + "\", which does not exist");
    }
    if (asset->kind != Resources::Asset::Kind::Template) {
        FailDescribed("the resource path of a template",
                      "\"" + path + "\", which holds " + Resources::Describe(*asset));
    }
    // The asset keeps ownership; the caller gets a plain pointer to its first root.
    return asset->roots.front().get();
}

void* ReadContext::LoadData(std::type_index type, const std::string& path) {
    const std::string wanted = "the resource path of a " + registry_.NameOf(type) + " data asset";
    if (!resources_) {
        FailDescribed("no asset references here", "\"" + path + "\"");
    }
    const Resources::Asset* asset = resources_->LoadAsset(path);
    if (!asset) {
        FailDescribed(wanted, "\"" + path + "\", which does not exist");
    }
    // The class must match exactly, so a data asset of a derived class is refused. The result is a
    // void pointer that carries no type, and this test is what ties it to the class asked for.
    if (asset->kind != Resources::Asset::Kind::Data || asset->dataType->Type() != type) {
        FailDescribed(wanted, "\"" + path + "\", which holds " + Resources::Describe(*asset));
    }
    return asset->data.get();
}

}  // namespace engine
