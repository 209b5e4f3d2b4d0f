/*
 * Takes the first non-empty locale variable and reduces it to a lower-case language code.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>

namespace engine {

SystemLanguage::SystemLanguage() : SystemLanguage(Environment(&std::getenv)) {}

SystemLanguage::SystemLanguage(const Environment& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        if (value && *value) {
            code_ = FromLocale(value);
            // The search stops here even when the name gives no code: LC_ALL=C with LANG=uk_UA
            // yields an empty code, not "uk".
            return;
        }
    }
}

std::string SystemLanguage::FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::size_t end = locale.find_first_of("_.@-");
    const std::string_view language = locale.substr(0, end);
    // The length test turns away "C" and "POSIX", which name no language.
    if (language.size() < 2 || language.size() > 3) {
        return {};
    }
    std::string code;
    for (char c : language) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c < 'a' || c > 'z') {
            return {};
        }
        code += c;
    }
    return code;
}

}  // namespace engine
