#pragma once

#include "engine/di/Installer.h"
#include "engine/resources/TypeBuilder.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Project_Valdrum {

class MeshArrow;
class UnitsHassler;

// The objects of the battle scene that others ask for by id, bound as they are.
class SceneObjectsInstaller : public engine::Installer {
  public:
    static constexpr const char* ID_GAME_CAMERA = "ID_GAME_CAMERA";
    static constexpr const char* ID_HUD_CAMERA = "ID_HUD_CAMERA";
    static constexpr const char* ID_HASSLER = "ID_UNIT_LINES_HASSLER";
    static constexpr const char* ID_MESH_ARROW = "ID_MESH_ARROW";

    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<SceneObjectsInstaller>& b);

  private:
    engine::Camera* _gameCamera = nullptr;
    // The object that carries the interface's camera.
    engine::GameObject* _hudCamera = nullptr;
    UnitsHassler* _unitsHassler = nullptr;
    MeshArrow* _meshArrow = nullptr;
};

}  // namespace Project_Valdrum
