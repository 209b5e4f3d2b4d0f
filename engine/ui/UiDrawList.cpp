/*
 * Finds a page by id with a linear scan of the frame's page list.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

const TexturePage* UiDrawList::Page(std::uint32_t id) const {
    for (const TexturePage* page : pages_) {
        if (page->Id() == id) {
            return page;
        }
    }
    return nullptr;
}

}  // namespace engine
