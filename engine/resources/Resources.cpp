/*
 * Loads JSON assets once each, caches them by resource path and hands out raw pointers to objects
 * the cache owns. A request checks its path and looks in assets_; on a miss the file is parsed,
 * its kind told from its shape, and LoadParsed builds the asset and reads its fields. Reading
 * fields can load further assets through the same object, so loads nest, and loadDepth_ and added_
 * let the outermost one undo them all when it fails. byPointer_ leads back from a template root or
 * data object to its path. The root has to be set before the first load.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>

#include "engine/core/ArgumentException.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/core/KeyNotFoundException.h"
#include "engine/resources/AssetFormatException.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/ReadContext.h"
#include "engine/resources/TemplateReader.h"
#include "engine/resources/TypeInfo.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {

const char* kAssetForms =
    "a template (an object with \"name\"), a data asset (an object with \"type\") or a scene "
    "(an array of root objects)";

}  // namespace

// Both members are references obtained through the runtime, so this object must not be used after
// the runtime is gone.
Resources::Resources(Runtime& runtime)
    : registry_(runtime.Service<ComponentRegistry>()), layers_(runtime.Layers()) {}

Resources::~Resources() = default;

// Cached assets are keyed by paths relative to the root and keep file names built from it, so a
// later change would mix two folders in one cache. The test is on the cache alone: a lookup that
// found no file leaves the root free to change.
void Resources::SetRoot(std::filesystem::path root) {
    if (!assets_.empty()) {
        throw InvalidOperationException("The resource root cannot change once assets are loaded");
    }
    root_ = std::move(root);
}

// Walks the names between slashes. For "a//b" the first turn takes "a" and sets start to 2; the
// next slash is also at 2, so the name is empty and the path fails. A leading or trailing slash
// fails the same way, through an empty first or last name.
bool Resources::IsResourcePath(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // On the last name slash is npos, and slash - start is still larger than what remains, so
        // substr cuts the name at the end of the path.
        const std::string_view name = path.substr(start, slash - start);
        // The explicit length 2 keeps the NUL character in the set; a view made from the bare
        // literal would stop before it and hold only the backslash.
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

void Resources::CheckPath(std::string_view path, bool allowEmpty) const {
    if (!(allowEmpty && path.empty()) && !IsResourcePath(path)) {
        throw ArgumentException("'" + std::string(path) +
                                "' is not a resource path: names joined by '/', inside the "
                                "resource folder, without \".json\"");
    }
}

std::string Resources::FileOf(std::string_view path) const {
    return (root_ / (std::string(path) + ".json")).string();
}

Json Resources::Parse(const std::string& file) const {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw AssetFormatException(file, "", "a readable file");
    }
    JsonText::Problem problem;
    const std::optional<std::string> text = JsonText::Read(stream, problem);
    // A problem comes from one of two places: Read, when it yields no text, or Check, run on the
    // text it did yield. Without text beyond is always set, so the parse below can dereference
    // text.
    const std::optional<JsonText::Problem> beyond = text ? JsonText::Check(*text) : problem;
    if (beyond) {
        throw AssetFormatException(file, beyond->place, beyond->expected, beyond->found);
    }
    try {
        return Json::parse(*text);
    } catch (const Json::exception& e) {
        std::string what = e.what();
        // The library's messages start with an id in brackets, as in
        // "[json.exception.parse_error.101] parse error ...". Skipping two characters past the "]"
        // leaves just the readable part.
        const std::size_t bracket = what.find("] ");
        throw AssetFormatException(file, "", "valid JSON",
                                   bracket == std::string::npos ? what : what.substr(bracket + 2));
    }
}

// Tells the kind from the outermost shape alone. "type" is tested before "name", so an object with
// both is a data asset. With strict off, an unrecognised shape gives none, but a "type" that names
// no registered data class throws in either mode.
std::optional<Resources::Peek> Resources::PeekKind(const Json& document, const std::string& file,
                                                   bool strict) const {
    if (document.is_array()) {
        return Peek{Asset::Kind::Scene, nullptr};
    }
    if (document.is_object() && document.contains("type")) {
        const Json& type = document["type"];
        const TypeInfo* info = type.is_string() ? registry_.Find(type.get<std::string>()) : nullptr;
        if (!info || info->GetKind() != TypeInfo::Kind::Data) {
            throw AssetFormatException(file, "/type", "the name of a registered data class",
                                       ReadContext::Describe(type));
        }
        return Peek{Asset::Kind::Data, info};
    }
    if (document.is_object() && document.contains("name")) {
        return Peek{Asset::Kind::Template, nullptr};
    }
    if (strict) {
        throw AssetFormatException(file, "", kAssetForms, ReadContext::Describe(document));
    }
    return std::nullopt;
}

// Needs a finished root or data object, since its address becomes the key in byPointer_. Scenes
// get no entry there, so their roots cannot be traced back to a path.
void Resources::Insert(std::unique_ptr<Asset> asset) {
    if (asset->kind == Asset::Kind::Template) {
        byPointer_[asset->roots.front().get()] = asset.get();
    } else if (asset->kind == Asset::Kind::Data) {
        byPointer_[asset->data.get()] = asset.get();
    }
    added_.push_back(asset->path);
    // std::move is only a cast here, so asset still holds its object when its path is read as the
    // key; ownership passes in the assignment after that.
    assets_[asset->path] = std::move(asset);
}

// Removes the newest assets first until added_ is back to mark entries. Pointers handed out for
// them dangle afterwards.
void Resources::TakeBack(std::size_t mark) {
    while (added_.size() > mark) {
        auto it = assets_.find(added_.back());
        if (it != assets_.end()) {
            // The byPointer_ entry has to go first, because its key is read from the asset that
            // assets_.erase destroys. For a scene the key matches nothing and the erase does no
            // work.
            const Asset& asset = *it->second;
            byPointer_.erase(asset.kind == Asset::Kind::Data
                                 ? asset.data.get()
                                 : static_cast<const void*>(
                                       asset.roots.empty() ? nullptr : asset.roots.front().get()));
            assets_.erase(it);
        }
        added_.pop_back();
    }
}

const Resources::Asset* Resources::LoadAsset(std::string_view pathView) {
    const std::string path(pathView);
    if (auto it = assets_.find(path); it != assets_.end()) {
        return it->second.get();
    }
    const std::string file = FileOf(path);
    std::error_code error;
    // The error_code overload reports trouble as false instead of throwing, so a missing file and
    // one that cannot be examined both come back as null. Misses are not cached; a file that
    // appears later is found by the next call.
    if (!std::filesystem::is_regular_file(file, error)) {
        return nullptr;
    }
    return LoadParsed(path, file, Parse(file));
}

const Resources::Asset* Resources::LoadParsed(const std::string& path, const std::string& file,
                                              const Json& document) {
    // Strict mode throws where it would otherwise return none, so the dereference always has a
    // value. It also runs before loadDepth_ is raised, so a throw here needs no undoing at this
    // level.
    const Peek peek = *PeekKind(document, file, true);
    // Assets this load brings in, references included, go again if it fails: a half-read
    // tree must not stay in the cache, nor anything that points into it.
    const std::size_t mark = added_.size();
    ++loadDepth_;
    try {
        auto asset = std::make_unique<Asset>();
        // The object stays at this address when its unique_ptr moves into the map, so raw remains
        // usable after Insert.
        Asset* raw = asset.get();
        raw->kind = peek.kind;
        raw->path = path;
        raw->file = file;
        ReadContext context(file, registry_, this);
        // The asset goes into the cache before its fields are read, so that assets which
        // refer to each other load.
        if (peek.kind == Asset::Kind::Data) {
            raw->dataType = peek.dataType;
            raw->data = peek.dataType->CreateData();
            Insert(std::move(asset));
            for (auto it = document.begin(); it != document.end(); ++it) {
                if (it.key() != "type" && it.key() != "fields") {
                    ReadContext::Scope scope(context, it.key());
                    context.FailDescribed("one of type, fields",
                                          "the unknown key '" + it.key() + "'");
                }
            }
            if (document.contains("fields")) {
                ReadContext::Scope scope(context, "fields");
                peek.dataType->ReadFields(document["fields"], raw->data.get(), context);
            } else if (peek.dataType->HasChecks()) {
                // ReadFields is not called for an asset without "fields", so the checks of its
                // class have to be queued here or they would be skipped for default values.
                context.DeferCheck(*peek.dataType, raw->data.get());
            }
        } else {
            TemplateReader reader(context, *this);
            std::vector<GameObject*> roots;
            if (peek.kind == Asset::Kind::Template) {
                raw->roots.push_back(reader.BuildTemplate(document));
                context.SetTemplateRoot(raw->roots.front().get());
            } else {
                raw->roots = reader.BuildScene(document);
                for (const auto& root : raw->roots) {
                    roots.push_back(root.get());
                }
                context.SetSceneRoots(roots);
            }
            // The tree must exist by now, because Insert takes the address of a template's root.
            // If building it threw, the local unique_ptr frees it and the cache was not touched.
            Insert(std::move(asset));
            reader.ReadFields();
        }
        // Runs while this load still counts as open, so a failed check takes the same way out as a
        // failed read.
        context.RunChecks();
        // Nested loads leave their names in added_ on success, because the load around them can
        // still fail. Only when the outermost one ends well are they final.
        if (--loadDepth_ == 0) {
            added_.clear();
        }
        return raw;
    } catch (...) {
        // A nested failure just lowers the depth and passes the exception on. If A loads B and
        // then fails, added_ holds A, B and mark is 0, so B and then A are removed.
        if (--loadDepth_ == 0) {
            TakeBack(mark);
            added_.clear();
        }
        throw;
    }
}

std::string Resources::Describe(const Asset& asset) {
    switch (asset.kind) {
        case Asset::Kind::Template:
            return "a template";
        case Asset::Kind::Scene:
            return "a scene";
        case Asset::Kind::Data:
            break;
    }
    // Reached for data assets only, the one kind whose dataType is set.
    return "a " + asset.dataType->Name() + " data asset";
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    CheckPath(path, false);
    const Asset* asset = LoadAsset(path);
    if (!asset) {
        return nullptr;
    }
    if (asset->kind != Asset::Kind::Template) {
        throw AssetFormatException(asset->file, "", "a template", Describe(*asset));
    }
    return asset->roots.front().get();
}

void* Resources::LoadData(std::type_index type, std::string_view path) {
    CheckPath(path, false);
    const TypeInfo& info = registry_.GetData(type);
    const Asset* asset = LoadAsset(path);
    if (!asset) {
        return nullptr;
    }
    // TypeInfo is compared by address, so the class must match exactly; asking for a base class of
    // the stored one fails. Load<T> relies on this when it casts the void pointer to T.
    if (asset->kind != Asset::Kind::Data || asset->dataType != &info) {
        throw AssetFormatException(asset->file, "", "a " + info.Name() + " data asset",
                                   Describe(*asset));
    }
    return asset->data.get();
}

// The pointers refer to the cached originals, which stay owned by the asset. Unlike the other
// loads, a missing file throws here instead of giving null.
std::vector<const GameObject*> Resources::LoadScene(std::string_view path) {
    CheckPath(path, false);
    const Asset* asset = LoadAsset(path);
    if (!asset) {
        throw KeyNotFoundException("There is no scene file '" + FileOf(path) + "'");
    }
    if (asset->kind != Asset::Kind::Scene) {
        throw AssetFormatException(asset->file, "", "a scene", Describe(*asset));
    }
    std::vector<const GameObject*> roots;
    for (const auto& root : asset->roots) {
        roots.push_back(root.get());
    }
    return roots;
}

void Resources::FailMissingFile(std::string_view path, std::type_index type) const {
    const TypeInfo* info = registry_.Find(type);
    // Picks the wording by what was asked for: GameObject, a registered component, or anything
    // else, which is named as a data asset.
    const std::string what = type == typeid(GameObject) ? "a template"
                             : info && info->GetKind() == TypeInfo::Kind::Component
                                 ? "a template whose root carries a " + info->Name()
                                 : "a " + registry_.NameOf(type) + " data asset";
    throw AssetFormatException(FileOf(path), "", what, "no such file");
}

void Resources::FailMissingComponent(std::string_view path, const GameObject& root,
                                     std::type_index type) const {
    throw AssetFormatException(FileOf(path), "",
                               "a template whose root carries a " + registry_.NameOf(type),
                               "'" + root.Name() + "', which carries none");
}

std::vector<std::string> Resources::AssetPathsUnder(std::string_view folder) const {
    CheckPath(folder, true);
    // Kept as paths until sorted, since strings order differently: "A/B.json" comes before
    // "A.json" as paths because "A" sorts before "A.json", while as text '.' sorts before '/'.
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = root_ / std::string(folder);
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        return {};
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path().lexically_relative(root_));
        }
    }
    // Whole paths compared name by name: a folder's files come where the folder's name sorts.
    std::sort(files.begin(), files.end());
    std::vector<std::string> paths;
    for (const auto& file : files) {
        std::string path = file.generic_string();
        // Drops the five characters of ".json": "DataBases/Units.json" goes from 20 to 15 and
        // becomes "DataBases/Units", the form used as cache key.
        path.resize(path.size() - 5);
        paths.push_back(std::move(path));
    }
    return paths;
}

// Templates and scenes carry a null dataType, so passing null for them lets one comparison serve
// all kinds. Each uncached file is still parsed to learn its kind, so malformed JSON under the
// folder throws even if the file would have been passed over.
std::vector<const Resources::Asset*> Resources::LoadAllOf(std::string_view folder, Asset::Kind kind,
                                                          const TypeInfo* dataType) {
    std::vector<const Asset*> out;
    for (const std::string& path : AssetPathsUnder(folder)) {
        const Asset* asset = nullptr;
        if (auto it = assets_.find(path); it != assets_.end()) {
            asset = it->second.get();
        } else {
            // Only files of the kind asked for are read in full.
            const std::string file = FileOf(path);
            const Json document = Parse(file);
            const auto peek = PeekKind(document, file, false);
            if (!peek || peek->kind != kind || peek->dataType != dataType) {
                continue;
            }
            asset = LoadParsed(path, file, document);
        }
        // Cached assets skipped the peek above, so their kind is tested here.
        if (asset->kind == kind && asset->dataType == dataType) {
            out.push_back(asset);
        }
    }
    return out;
}

std::vector<GameObject*> Resources::LoadAllTemplates(std::string_view folder) {
    std::vector<GameObject*> out;
    for (const Asset* asset : LoadAllOf(folder, Asset::Kind::Template, nullptr)) {
        out.push_back(asset->roots.front().get());
    }
    return out;
}

std::vector<void*> Resources::LoadAllData(std::type_index type, std::string_view folder) {
    std::vector<void*> out;
    for (const Asset* asset : LoadAllOf(folder, Asset::Kind::Data, &registry_.GetData(type))) {
        out.push_back(asset->data.get());
    }
    return out;
}

// Only the root of a template is registered; a child object or a clone gives null. The string
// belongs to the cached asset, so it must not be kept beyond it.
const std::string* Resources::PathOf(const GameObject* templateRoot) const {
    auto it = byPointer_.find(templateRoot);
    return it != byPointer_.end() && it->second->kind == Asset::Kind::Template ? &it->second->path
                                                                               : nullptr;
}

const std::string* Resources::PathOfData(const void* data) const {
    auto it = byPointer_.find(data);
    // Templates and data share one map keyed by untyped address, so the kind decides which of the
    // two lookups may answer.
    return it != byPointer_.end() && it->second->kind == Asset::Kind::Data ? &it->second->path
                                                                           : nullptr;
}

}  // namespace engine
