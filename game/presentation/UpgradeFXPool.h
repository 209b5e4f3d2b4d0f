#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "game/contracts/IUpgradeFXPool.h"
#include "game/pools/PoolSupport.h"
#include "game/presentation/UpgradeFX.h"

namespace Project_Valdrum {

// Keeps the upgrade effects for reuse. The templates are every template of the folder
// UPGRADE_FX_PATH, each known by its object's name; Obtain hands out the first idle effect of
// the asked template or makes a new one, Release puts it back. Nothing is made ahead, nothing
// is given back to the engine during play.
class UpgradeFXPool : public engine::Component, public IUpgradeFXPool {
  public:
    static constexpr std::string_view UPGRADE_FX_PATH = "Prefabs/FX";

    // Loads the templates.
    void Awake() override;

    // Destroys the idle effects; nothing calls it during play.
    virtual void Clear();
    // An active effect of the named template; the name may carry "(Clone)".
    UpgradeFX* Obtain(std::string_view objectName) override;
    // Deactivates the effect and keeps it where it is in the scene.
    // Argument-null "fx" for none (or an effect that is not one of the pool's kind).
    void Release(IUpgradeFX* fx) override;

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
