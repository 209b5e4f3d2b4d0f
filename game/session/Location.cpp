/*
 * Builds the combined list of a location's points and checks the authored data behind it. Describe
 * binds the fields and registers CheckPoints, which tests the two bases, then the other points,
 * and last hands each of them to CheckNeighbours for its links. The context scopes opened on the
 * way name the field and index being looked at. The null checks on points count on FailDescribed
 * not returning, because the lines after them dereference the pointer just tested.
 */
#include "game/session/Location.h"

#include <set>
#include <string>

#include "engine/resources/ReadContext.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/ControlPoint.h"
#include "game/contracts/ICastle.h"
#include "game/contracts/OwnerTypes.h"
#include "game/movement/Road.h"

namespace Project_Valdrum {

// The order is fixed: the player base at index 0, the AI base at index 1, then the other points as
// authored. With three other points the list holds five. Once it is built, a later change to the
// fields does not reach it.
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
        .Field("_controlPoints", &Location::_controlPoints)
        .Check(&Location::CheckPoints);
}

void Location::CheckPoints(const Location& location, engine::ReadContext& context) {
    // Shared by both bases, so that they differ only in the field reported and the side expected.
    // The scope ends with the call, which keeps one base's field name out of the next check.
    const auto base = [&context](const char* field, const AbstractControlPoint* point,
                                 OwnerTypes side) {
        const std::string expected = "a castle that starts " + std::string(ToString(side));
        engine::ReadContext::Scope scope(context, field);
        if (!point) {
            context.FailDescribed(expected, "none");
        }
        // The cast gives null for a point that is not a castle, so a wrong kind and a wrong
        // starting side fail with the same message.
        if (!dynamic_cast<const ICastle*>(point) || point->InitialOwner() != side) {
            context.FailDescribed(expected, "'" + point->gameObject().Name() + "', which is not");
        }
    };
    // One castle for each side: the two bases. Other castles start neutral.
    base("_playerBase", location._playerBase, OwnerTypes::Human);
    base("_aiBase", location._aiBase, OwnerTypes::AI);
    engine::ReadContext::Scope list(context, "_controlPoints");
    // Starting with both bases means that a base repeated among the other points counts as a
    // duplicate too.
    std::set<const AbstractControlPoint*> seen{location._playerBase, location._aiBase};
    for (std::size_t i = 0; i < location._controlPoints.size(); ++i) {
        engine::ReadContext::Scope item(context, i);
        const AbstractControlPoint* point = location._controlPoints[i];
        if (!point) {
            context.FailDescribed("a control point", "none");
        }
        const std::string name = "'" + point->gameObject().Name() + "'";
        // Only castles are restricted here: a neutral castle passes, and so does a point of
        // another kind, whichever side it starts with.
        if (dynamic_cast<const ICastle*>(point) && point->InitialOwner() != OwnerTypes::Neutral) {
            context.FailDescribed("a point that is not a castle of a side: each side has its base",
                                  "the castle " + name + ", which starts " +
                                      std::string(ToString(point->InitialOwner())));
        }
        if (!seen.insert(point).second) {
            context.FailDescribed("a point the location lists once", name + " again");
        }
    }
    // Must come after the loop, since these calls dereference the bases and each listed point,
    // which have been tested for null by then.
    CheckNeighbours(*location._playerBase, context);
    CheckNeighbours(*location._aiBase, context);
    for (const AbstractControlPoint* point : location._controlPoints) {
        CheckNeighbours(*point, context);
    }
}

void Location::CheckNeighbours(const AbstractControlPoint& point, engine::ReadContext& context) {
    engine::ReadContext::At at(context, point);
    engine::ReadContext::Scope list(context, "_neighbours");
    for (std::size_t i = 0; i < point.Neighbours().size(); ++i) {
        engine::ReadContext::Scope item(context, i);
        const Neighbour& n = point.Neighbours()[i];
        const AbstractControlPoint* other = n.ControlPoint;
        if (!other || other == &point) {
            engine::ReadContext::Scope field(context, "ControlPoint");
            context.FailDescribed("another control point", other ? "the point itself" : "none");
        }
        const auto ends = [&n](const AbstractControlPoint* a, const AbstractControlPoint* b) {
            return n.Road->PointA() == a && n.Road->PointB() == b;
        };
        // The null test has to stay first, as ends dereferences the road. A road may be authored
        // in either direction: for points P and Q, both P to Q and Q to P are accepted.
        if (!n.Road || !(ends(&point, other) || ends(other, &point))) {
            engine::ReadContext::Scope field(context, "Road");
            context.FailDescribed(
                "a road between '" + point.gameObject().Name() + "' and '" +
                    other->gameObject().Name() + "'",
                n.Road ? "'" + n.Road->gameObject().Name() + "', which is not" : "none");
        }
    }
}

}  // namespace Project_Valdrum
