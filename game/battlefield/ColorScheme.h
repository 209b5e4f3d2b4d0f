/*
 * Holds the colours of the sides as a data record, filled either from authored fields through
 * Describe or directly by the constructor. The single colours are read through getters, while the
 * list for computer players is open to callers.
 */
#pragma once

#include <utility>
#include <vector>

#include "engine/resources/TypeBuilder.h"
#include "game/contracts/GameTypes.h"

namespace Project_Valdrum {

// The colours the sides wear, and the colour of the human's floating gains.
class ColorScheme {
  public:
    ColorScheme() = default;
    // Members are initialised in the order they are declared, so AiColors comes first here
    // although it is the third parameter.
    ColorScheme(ColorRGBA neutralColor, ColorRGBA humanColor, std::vector<ColorRGBA> aiColors,
                ColorRGBA humanPositiveColor)
        : AiColors(std::move(aiColors)),
          neutralColor(neutralColor),
          humanColor(humanColor),
          humanPositiveColor(humanPositiveColor) {}

    ColorRGBA NeutralColor() const { return neutralColor; }
    ColorRGBA HumanColor() const { return humanColor; }
    ColorRGBA HumanPositiveColor() const { return humanPositiveColor; }

    // The strings are the keys authored data must use, including the capital A of "AiColors".
    static void Describe(engine::TypeBuilder<ColorScheme>& b) {
        b.Field("neutralColor", &ColorScheme::neutralColor)
            .Field("humanColor", &ColorScheme::humanColor)
            .Field("AiColors", &ColorScheme::AiColors)
            .Field("humanPositiveColor", &ColorScheme::humanPositiveColor);
    }

    // Handed to computer players in list order.
    std::vector<ColorRGBA> AiColors;

  private:
    ColorRGBA neutralColor;
    ColorRGBA humanColor;
    ColorRGBA humanPositiveColor;
};

}  // namespace Project_Valdrum
