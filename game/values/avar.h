#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "game/values/AfterDelegate.h"
#include "game/values/BaseVariableClass.h"
#include "game/values/BeforeDelegate.h"
#include "game/values/OnChangeDelegate.h"
#include "game/values/TextForm.h"

namespace Quillet::SmartVariables {

// A value that tells listeners of each change: BeforeChange may replace the new value,
// OnChange hears of it while the old one is still stored, AfterChange once the new one is.
// Listeners hold on to this object, so it is neither copied nor moved.
template <class T>
class avar : public BaseVariableClass {
  public:
    BeforeDelegate<T> BeforeChange;
    OnChangeDelegate<T> OnChange;
    AfterDelegate<T> AfterChange;

    avar() = default;
    avar(const avar&) = delete;
    avar& operator=(const avar&) = delete;

    const T& Value() const { return val; }

    void SetValue(T value) {
        if (same(value, val)) {
            return;
        }
        if (SetAsSilent) {
            val = std::move(value);
            SetAsSilent = false;
            return;
        }
        if (BeforeChange.HasHandlers()) {
            value = BeforeChange.Invoke(val, value);
        }
        if (OnChange.HasHandlers()) {
            OnChange.Raise(val, value);
        }
        val = value;
        if (AfterChange.HasHandlers()) {
            AfterChange.Raise(value);
        }
    }

    // Adds an after-change action; with executeNow it alone is called once with the value held.
    template <class C, class M>
    void AddAction(C* target, void (M::*action)(T), bool executeNow) {
        AfterChange.Add(target, action);
        if (executeNow) {
            (static_cast<M*>(target)->*action)(val);
        }
    }
    typename AfterDelegate<T>::CallableId AddAction(std::function<void(T)> action,
                                                    bool executeNow) {
        const auto id = AfterChange.AddCallable(action);
        if (executeNow) {
            action(val);
        }
        return id;
    }

    std::string ToString() const {
        if constexpr (requires { val.ToString(); }) {
            return val.ToString();
        } else {
            return Security::TextForm::Of(val);
        }
    }

  protected:
    T val{};

  private:
    // The value type's own equality: every field for the scrambled types.
    static bool same(const T& x, const T& y) {
        if constexpr (requires { x.Equals(y); }) {
            return x.Equals(y);
        } else {
            return x == y;
        }
    }
};

}  // namespace Quillet::SmartVariables
