#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/events/Event.h"

namespace engine {

class Runtime;

// The interface's texts by key, in the current language. A language's table is the file
// Localization/<code>.json of the resources, an object of texts by key:
//   {"victory": "Victory", "music": "Music: {0}"}
// read the first time a text of that language is asked for. A key the table lacks shows as
// the key itself and is reported once in the error log; a language without a file is
// reported once and shows every key as it is. A file that is not such an object is an
// AssetFormatException naming the file, the key and what was expected.
// One per runtime, as a service (runtime.Service<Localization>()).
class Localization {
  public:
    static constexpr const char* FOLDER = "Localization";
    static constexpr const char* DEFAULT_LANGUAGE = "ENG";

    explicit Localization(Runtime& runtime) : runtime_(runtime) {}
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    const std::string& Language() const { return language_; }
    // Raises OnLanguageChanged when the code differs from the current one.
    void SetLanguage(std::string_view code);
    Event<>& OnLanguageChanged() { return onLanguageChanged_; }

    // The text of `key` in the current language, or the key when there is none.
    const std::string& Get(std::string_view key);
    bool Has(std::string_view key);

    // A table given in place of the file (tests, and texts made at run time).
    void SetTable(std::string code, std::map<std::string, std::string, std::less<>> texts);

  private:
    using Table = std::map<std::string, std::string, std::less<>>;
    Table& Current();

    Runtime& runtime_;
    std::string language_ = DEFAULT_LANGUAGE;
    std::map<std::string, Table, std::less<>> tables_;
    // Keys reported missing, by language, each reported once; also what Get returns for them.
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> missing_;
    Event<> onLanguageChanged_;
};

}  // namespace engine
