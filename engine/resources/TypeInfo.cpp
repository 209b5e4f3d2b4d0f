/*
 * Applies the accessors of a registered class to a whole object. Reading is driven by the keys
 * found in the JSON, while writing and copying walk the field list in registration order. Objects
 * come as void pointers to the registered class, so a component has to pass through Self first.
 * Checks are queued by ReadFields and run later through CheckObject.
 */
#include "engine/resources/TypeInfo.h"

#include "engine/resources/ReadContext.h"
#include "engine/scene/Component.h"

namespace engine {

TypeInfo::TypeInfo(std::string name, std::type_index type, std::vector<FieldInfo> fields,
                   ComponentFactory factory, ComponentCast cast, std::vector<Check> checks)
    : name_(std::move(name)),
      kind_(Kind::Component),
      type_(type),
      fields_(std::move(fields)),
      checks_(std::move(checks)),
      componentFactory_(std::move(factory)),
      cast_(cast) {}

TypeInfo::TypeInfo(std::string name, std::type_index type, std::vector<FieldInfo> fields,
                   DataFactory factory, std::vector<Check> checks)
    : name_(std::move(name)),
      kind_(Kind::Data),
      type_(type),
      fields_(std::move(fields)),
      checks_(std::move(checks)),
      dataFactory_(std::move(factory)) {}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : fields_) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

// Needs a component type: a data class leaves componentFactory_ empty, and calling an empty
// std::function throws std::bad_function_call. CreateData has the opposite need.
std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    return componentFactory_();
}

std::shared_ptr<void> TypeInfo::CreateData() const {
    return dataFactory_();
}

std::string TypeInfo::FieldList() const {
    if (fields_.empty()) {
        return name_ + " has no authored fields";
    }
    // For a class Door with the fields speed and key this gives "a field of Door (speed, key)".
    std::string out = "a field of " + name_ + " (";
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        out += (i ? ", " : "") + fields_[i].name;
    }
    return out + ")";
}

void TypeInfo::ReadFields(const Json& in, void* object, ReadContext& context) const {
    if (!in.is_object()) {
        context.Fail("an object with the fields of " + name_, in);
    }
    for (auto it = in.begin(); it != in.end(); ++it) {
        // The scope opens before the lookup, so an unknown key is also reported under its own
        // name.
        ReadContext::Scope scope(context, it.key());
        const FieldInfo* field = FindField(it.key());
        if (!field) {
            context.FailDescribed(FieldList(), "the unknown field '" + it.key() + "'");
        }
        field->read(it.value(), object, context);
    }
    if (HasChecks()) {
        // The context gets the object's address, so the object must not move before its check
        // runs.
        context.DeferCheck(*this, object);
    }
}

void TypeInfo::CheckObject(const void* object, ReadContext& context) const {
    for (const Check& check : checks_) {
        check(object, context);
    }
}

Json TypeInfo::WriteFields(const void* object, WriteContext& context) const {
    Json out = Json::object();
    for (const FieldInfo& field : fields_) {
        out[field.name] = field.write(object, context);
    }
    return out;
}

void TypeInfo::CopyFields(const void* from, void* to, CopyContext& context) const {
    for (const FieldInfo& field : fields_) {
        field.copy(from, to, context);
    }
}

}  // namespace engine
