#pragma once

#include <string_view>

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
class GameObject;
}  // namespace engine

namespace Project_Valdrum {

class ISessionManager;
class UnitsDataBase;
class UnitsViewsDatabase;

// Once the battle scene is wired: links each unit type to its looks, prepares the first
// session, and takes the installers and itself away. Before anything it sets the language of
// the interface from the system's.
class GameStarter : public engine::Component {
  public:
    static constexpr const char* RUSSIAN = "RU";
    static constexpr const char* ENGLISH = "ENG";

    // RU for a system in Russian, Belarusian or Ukrainian (ISO 639 codes), else ENG.
    static const char* LanguageFor(std::string_view systemLanguage);

    void Construct(ISessionManager* sessionManager, UnitsDataBase* unitsDataBase,
                   UnitsViewsDatabase* unitsViewsDatabase);

    void Inject(engine::Container& container) override;
    void Start() override;

    static void Describe(engine::TypeBuilder<GameStarter>& b) {
        b.Field("_installers", &GameStarter::_installers);
    }

  private:
    engine::GameObject* _installers = nullptr;
    ISessionManager* _sessionManager = nullptr;
    UnitsDataBase* _unitsDataBase = nullptr;
    UnitsViewsDatabase* _unitsViewsDataBase = nullptr;
};

}  // namespace Project_Valdrum
