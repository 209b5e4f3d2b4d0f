#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Fills the places "{0}", "{1}", ... of a pattern with whole numbers, as a label's text is
// made from a count: TextPattern::Fill("[b]{0} / {1}[/b]", {5, 20}) reads "[b]5 / 20[/b]".
// A place whose number is not given, and every other brace, stays as written. The text is
// written into a buffer the object keeps, so once it has grown a new number costs no
// allocation; the view returned is valid until the next Fill.
class TextPattern {
  public:
    std::string_view Fill(std::string_view pattern, std::initializer_list<int> values);

  private:
    std::string text_;
};

}  // namespace engine
