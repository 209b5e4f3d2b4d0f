/*
 * Looks up texts by key in one table per language. Get and Has go through Current, which reads the
 * language's file on first use and then keeps the table; SetTable puts a table in the same map, so
 * the file is not read for that language. Only SetLanguage raises the event; replacing a table
 * does not.
 */
#include "engine/ui/Localization.h"

#include <fstream>
#include <system_error>

#include "engine/resources/AssetFormatException.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"

namespace engine {

void Localization::SetLanguage(std::string_view code) {
    if (code == language_) {
        return;
    }
    // Set before the event, so listeners that call Get already read the new language.
    language_.assign(code);
    onLanguageChanged_.Raise();
}

void Localization::SetTable(std::string code, Table texts) {
    tables_[std::move(code)] = std::move(texts);
}

Localization::Table& Localization::Current() {
    auto it = tables_.find(language_);
    if (it != tables_.end()) {
        return it->second;
    }
    // Entered before the file is opened: when it cannot be read, the empty table stays, and later
    // calls find it without reporting again.
    Table& table = tables_[language_];
    const std::filesystem::path file =
        runtime_.Service<Resources>().Root() / FOLDER / (language_ + ".json");
    if (!std::ifstream(file, std::ios::binary)) {
        runtime_.GetLog().Error("Localization: no texts for the language '" + language_ + "' (" +
                                file.string() + " cannot be read)");
        return table;
    }
    Json document;
    try {
        document = runtime_.Service<Resources>().Parse(file.string());
    } catch (const AssetFormatException&) {
        // Drops the unfinished table, so the next request reads the file again and does not take a
        // partial table for a full one.
        tables_.erase(language_);
        throw;
    }
    if (!document.is_object()) {
        tables_.erase(language_);
        throw AssetFormatException(file.string(), "", "an object of texts by key");
    }
    for (const auto& [key, text] : document.items()) {
        if (!text.is_string()) {
            tables_.erase(language_);
            throw AssetFormatException(file.string(), "/" + key, "a text");
        }
        table.emplace(key, text.get<std::string>());
    }
    return table;
}

const std::string& Localization::Get(std::string_view key) {
    const Table& table = Current();
    if (auto it = table.find(key); it != table.end()) {
        return it->second;
    }
    auto& reported = missing_[language_];
    auto found = reported.find(key);
    if (found == reported.end()) {
        found = reported.emplace(key).first;
        runtime_.GetLog().Error("Localization: the key '" + std::string(key) + "' has no text in " +
                                language_);
    }
    // Returns the stored copy, since the caller's view may not outlive the call. Elements of a set
    // stay in place as others are added.
    return *found;
}

bool Localization::Has(std::string_view key) {
    const Table& table = Current();
    return table.find(key) != table.end();
}

}  // namespace engine
