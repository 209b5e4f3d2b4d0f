/*
 * Keeps a fixed array of layer names, checks that a name stays unique when it is set, and turns
 * names into indexes or bit masks by linear search.
 */
#include "engine/scene/LayerTable.h"

#include <stdexcept>

#include "engine/core/ArgumentException.h"
#include "engine/core/KeyNotFoundException.h"

namespace engine {

LayerTable::LayerTable() {
    names_[kDefault] = "Default";
}

void LayerTable::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        throw std::out_of_range("Layer index " + std::to_string(layer) + " is outside 0..31.");
    }
    if (layer == kDefault) {
        if (name == names_[kDefault]) {
            return;
        }
        throw ArgumentException("Layer 0 is always \"Default\".");
    }
    if (!name.empty()) {
        // An empty name skips this check, since several layers may be unnamed; giving a layer the
        // name it already has passes.
        const int other = IndexOf(name);
        if (other >= 0 && other != layer) {
            throw ArgumentException("Layer name \"" + name + "\" is already layer " +
                                    std::to_string(other) + ".");
        }
    }
    names_[layer] = std::move(name);
}

const std::string& LayerTable::NameOf(int layer) const {
    if (layer < 0 || layer >= kCount) {
        throw std::out_of_range("Layer index " + std::to_string(layer) + " is outside 0..31.");
    }
    return names_[layer];
}

int LayerTable::IndexOf(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kCount; ++i) {
        if (names_[i] == name) {
            return i;
        }
    }
    return -1;
}

// Names of layers 0 and 3 give 1 | 8 = 9; repeats change nothing, and an empty list gives an empty
// mask.
LayerMask LayerTable::Mask(std::initializer_list<std::string_view> names) const {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = IndexOf(name);
        if (layer < 0) {
            throw KeyNotFoundException("No layer is named \"" + std::string(name) + "\".");
        }
        mask = mask | LayerMask::Of(layer);
    }
    return mask;
}

}  // namespace engine
