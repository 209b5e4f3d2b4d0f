#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// The methods that templates may name as what a button does: a name and a member function
// without arguments of a component class. One per runtime, as a service; the game registers
// its own next to its component types:
//
//   runtime.Service<engine::ButtonActions>().Register<MenuForm>("Open", &MenuForm::Open);
//
// A button's authored action {"target": {"path": "Menu"}, "method": "Open"} then calls Open on
// the first component of the object "Menu" that has an action of that name.
class ButtonActions {
  public:
    template <class T>
    void Register(std::string name, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "actions are methods of components");
        Entry entry;
        entry.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        entry.call = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        actions_[std::move(name)].push_back(std::move(entry));
    }

    // Calls the action on the first component of `target` that has it; false when none has.
    bool Invoke(GameObject& target, std::string_view name) const;
    // Whether some component of `target` has the action.
    bool Has(const GameObject& target, std::string_view name) const;

  private:
    struct Entry {
        std::function<bool(const Component&)> matches;
        std::function<void(Component&)> call;
    };
    // The component of `target` with the action, and the entry to call it with.
    std::pair<Component*, const Entry*> Find(const GameObject& target, std::string_view name) const;

    std::unordered_map<std::string, std::vector<Entry>> actions_;
};

}  // namespace engine
