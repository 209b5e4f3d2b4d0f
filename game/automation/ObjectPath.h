#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Project_Valdrum {

// Paths that name one scene object even among siblings of one name, as a pool's copies are:
// "UI/HUD/HUDControlPointsPool/HUDControlPoint(Clone)#2/UpgradeButton". Each step is a name;
// "Name#k" is the k-th object of that name among its siblings, counted from 0, and a plain
// name the first of them. Scripts read the paths dumps write.
class ObjectPath {
  public:
    // The object's path, with "#k" on every step whose name its siblings share.
    static std::string Of(const engine::GameObject& object);
    // The object at that path from the scene's roots; none when there is none.
    static engine::GameObject* Find(const engine::Scene& scene, std::string_view path);
};

}  // namespace Project_Valdrum
