#pragma once

#include "tools/sprites/AtlasPacker.h"

namespace Project_Valdrum::SpriteTools {

// The sprites of the overlay and the screens around a battle, drawn by code:
// - plates and bars: "plate" (a point's plate), "bar_back" and "bar_fill" (its fill bar),
//   "health_back" and "health_fill" (a castle's health bar), "badge" (under a group's icon);
// - buttons and panels: "button", "button_upgrade", "panel", "card", "frame", "white";
// - markers on the ground: "marker_round", "marker_select", "marker_battle", "marker_area";
// - icons, white with a dark edge so that a tint colours them: one per unit type
//   ("icon_peasant", "icon_scout", "icon_raider", "icon_guard"), and "icon_upgrade",
//   "icon_menu", "icon_pause", "icon_music", "icon_flag", "icon_close", "icon_next".
// Sizes are pixels of a screen 1280 high; sliced sprites carry their borders.
class OverlaySprites {
  public:
    static void AddAll(AtlasPacker& atlas);
};

}  // namespace Project_Valdrum::SpriteTools
