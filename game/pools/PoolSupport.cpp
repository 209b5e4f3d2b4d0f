/*
 * Turns instance names back into template names and builds the exception for a name that has no
 * template.
 */
#include "game/pools/PoolSupport.h"

namespace Project_Valdrum {

const std::string& PoolSupport::TemplateName(std::string_view name, std::string& out) {
    // The view must not point into `out`, which is emptied before the view is read.
    out.clear();
    // "Marker(Clone)(Clone)" appends "Marker", then an empty piece, and ends as "Marker".
    for (std::size_t at = name.find(CLONE_SUFFIX); at != std::string_view::npos;
         at = name.find(CLONE_SUFFIX)) {
        out.append(name.substr(0, at));
        name.remove_prefix(at + CLONE_SUFFIX.size());
    }
    out.append(name);
    return out;
}

engine::InvalidOperationException PoolSupport::NotSupported(std::string_view name,
                                                            const std::string& pooledClass) {
    return engine::InvalidOperationException("Pool does not support " + std::string(name) + " as " +
                                             pooledClass);
}

}  // namespace Project_Valdrum
