#pragma once

#include <vector>

namespace engine {

class GameObject;
class Scene;

// Copies a tree (a template or a live scene object) into a scene, as a root or under parent
// (which must be in that scene). The copy's root is named "<name>(Clone)", its children keep
// their names; layers, active flags, local transforms and components are copied. A
// component's registered fields are copied: references into the copied tree now point at the
// copies, references out of it stay. Runs no hooks: the scene's hooks are held while the copy
// is built, and the caller finishes with copy->RunPendingHooks() (after injecting, say). A
// component of a type that is not registered is an InvalidOperationException, raised before
// anything is made.
GameObject* Clone(const GameObject& original, Scene& scene, GameObject* parent = nullptr);

// Clone, then the copy's hooks (Awake and OnEnable of its active components).
GameObject* Instantiate(const GameObject& original, Scene& scene, GameObject* parent = nullptr);

// Copies several root objects together, as Clone does, keeping their names: references
// between them point at the copies. For the root objects of a scene file.
std::vector<GameObject*> CloneRoots(const std::vector<const GameObject*>& originals, Scene& scene);

}  // namespace engine
