#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ui/TextPattern.h"
#include "game/contracts/GameTypes.h"
#include "game/presentation/HUDObject.h"

namespace engine {
class Label;
class TweenPosition;
class TweenScale;
}  // namespace engine

namespace Project_Valdrum {

class ColorScheme;
class IPlayer;

// A number that floats up over a spot of the battlefield for DURATION seconds of game time,
// then goes: a castle's damage in its owner's colour, a gain in the human's positive colour.
// Its label and the label's two tweens are found among the element's children. The hide is a
// deadline its frame update watches, as a timed wait would (not before the next frame, frozen
// while the game is paused), so that a number shown during a siege allocates nothing.
class HUDText final : public HUDObject {
  public:
    static constexpr double DURATION = 1.5;

    void Init(engine::Transform* target, IHUDManager* hudManager) override;
    void SetColorScheme(ColorScheme* colorScheme) { _colorScheme = colorScheme; }
    // "[b]-{0}[/b]" with the magnitude, in the owner's colour.
    void ShowNegative(int value, IPlayer* owner);
    // "[b]+{0}[/b]", in the human's positive colour.
    void ShowPositive(int value);
    // The text as it is, in white.
    void Show(std::string_view text);

    engine::Label* GetLabel() const { return mLabel; }

    // Deactivates the text once its time on screen is over.
    void Update(float dt) override;

  protected:
    // Forgets the pending hide, then does what every element does.
    void OnDisable() override;

  private:
    void SetLabel(std::string_view txt, const ColorRGBA& c);
    void startHiding();

    engine::Label* mLabel = nullptr;
    engine::TweenPosition* mTweenPos = nullptr;
    engine::TweenScale* mTweenScale = nullptr;
    bool _found = false;
    // The pending hide: the game time and frame it was set at.
    bool _hiding = false;
    double _shownAt = 0.0;
    std::uint64_t _shownInFrame = 0;
    ColorScheme* _colorScheme = nullptr;
    engine::TextPattern _text;
};

}  // namespace Project_Valdrum
