#pragma once

#include <typeindex>
#include <vector>

#include "engine/resources/Json.h"

namespace engine {

class GameObject;
class Resources;
class WriteContext;

// Writes object trees and data objects in the form TemplateReader and Resources read, for
// the level authoring tools. References into the written tree become paths; references to
// loaded assets become their resource paths; anything else cannot be written
// (InvalidOperationException), nor can a component whose type is not registered.
class TemplateWriter {
  public:
    explicit TemplateWriter(const Resources& resources);

    // A template file: the object and its tree.
    Json WriteTemplate(const GameObject& root) const;
    // A scene file: an array of root objects.
    Json WriteScene(const std::vector<const GameObject*>& roots) const;
    // A data asset file of a registered data class.
    template <class T>
    Json WriteData(const T& data) const {
        return WriteData(typeid(T), &data);
    }
    Json WriteData(std::type_index type, const void* data) const;

  private:
    Json WriteObject(const GameObject& object, WriteContext& context) const;

    const Resources& resources_;
};

}  // namespace engine
