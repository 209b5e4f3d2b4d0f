/*
 * Marks the object persistent on Awake if PersistAcrossTheScenes, which subclasses may override,
 * agrees.
 */
#include "game/session/ManagerBehaviour.h"

#include "engine/scene/GameObject.h"

namespace Project_Valdrum {

void ManagerBehaviour::Awake() {
    if (PersistAcrossTheScenes()) {
        gameObject().MarkPersistent();
    }
}

}  // namespace Project_Valdrum
