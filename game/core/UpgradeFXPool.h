#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/core/PoolSupport.h"

namespace Project_Valdrum {

class UpgradeFX;

// Keeps the upgrade effects for reuse. The templates are every template of the folder
// UPGRADE_FX_PATH, each known by its object's name; Obtain hands out the first idle effect of
// the asked template or makes a new one, Release puts it back. Nothing is made ahead, nothing
// is given back to the engine during play.
class UpgradeFXPool : public engine::Component {
  public:
    static constexpr std::string_view UPGRADE_FX_PATH = "Prefabs/FX";

    // Loads the templates.
    void Awake() override;

    // Destroys the idle effects; nothing calls it during play.
    virtual void Clear();
    // An active effect of the named template; the name may carry "(Clone)".
    virtual UpgradeFX* Obtain(std::string_view objectName);
    // Deactivates the effect and keeps it where it is in the scene.
    virtual void Release(UpgradeFX* fx);

    PoolSupport::ReferenceMap<UpgradeFX> CreateReferenceMap();
    void LoadFXFromFolder(std::string_view path, PoolSupport::ReferenceMap<UpgradeFX>& map);

  protected:
    UpgradeFX* InstantiateUpgradeFX(const std::string& name);

  private:
    std::vector<engine::WeakRef<UpgradeFX>> pool;
    PoolSupport::ReferenceMap<UpgradeFX> referenceMap;
    // Name buffers, so that a warm pool allocates nothing.
    std::string _asked;
    std::string _idleName;
};

}  // namespace Project_Valdrum
