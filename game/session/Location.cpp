#include "game/session/Location.h"

#include "game/battlefield/AbstractControlPoint.h"

namespace Project_Valdrum {

const std::vector<AbstractControlPoint*>& Location::ControlPoints() const {
    if (!_list) {
        _list.emplace();
        _list->push_back(_playerBase);
        _list->push_back(_aiBase);
        _list->insert(_list->end(), _controlPoints.begin(), _controlPoints.end());
    }
    return *_list;
}

void Location::Describe(engine::TypeBuilder<Location>& b) {
    b.Field("_name", &Location::_name)
        .Field("_playerBase", &Location::_playerBase)
        .Field("_aiBase", &Location::_aiBase)
        .Field("_controlPoints", &Location::_controlPoints);
}

}  // namespace Project_Valdrum
