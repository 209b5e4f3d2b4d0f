#pragma once

#include <vector>

namespace engine {

class ComponentRegistry;
class Label;

// The interface's widgets that are up: the labels of active objects, in the order they came
// up, kept as they are enabled and disabled. One per runtime, as a service
// (runtime.Service<UiWorld>()).
class UiWorld {
  public:
    // Sizes of the interface are authored for a screen this many pixels high.
    static constexpr float REFERENCE_HEIGHT = 1280.0f;

    UiWorld() = default;
    ~UiWorld();
    UiWorld(const UiWorld&) = delete;
    UiWorld& operator=(const UiWorld&) = delete;

    const std::vector<Label*>& Labels() const { return labels_; }

    // The interface's components that templates can name: "Label".
    static void RegisterTypes(ComponentRegistry& registry);

  private:
    friend class Label;

    void Add(Label& label);
    void Remove(Label& label);

    std::vector<Label*> labels_;
};

}  // namespace engine
