#pragma once

#include <string>

#include "game/pools/HUDObjectPool.h"
#include "game/presentation/HUDText.h"

namespace Project_Valdrum {

// The floating numbers, made from the templates of "Prefabs/HUD/Texts" and asked for as "HUDText".
class HUDTextPool final : public HUDObjectPool<HUDText> {
  public:
    static constexpr const char* HUD_TEXTS_FOLDER = "Prefabs/HUD/Texts";

  protected:
    ReferenceMap CreateReferenceMap() override;

  private:
    void LoadTextsFromFolder(const std::string& resourcesFolder, ReferenceMap& map);
};

}  // namespace Project_Valdrum
