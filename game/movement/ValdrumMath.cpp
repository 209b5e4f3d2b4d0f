/*
 * Finds a route between two control points in two passes. The first spreads out from the start
 * over an explicit stack, noting for each point reached the length of road travelled to it. The
 * second walks back from the destination through neighbours of falling distance and builds the
 * route front to back. Both passes reject a neighbour record that lacks its road or its point.
 */
#include "game/movement/ValdrumMath.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/InvalidOperationException.h"
#include "engine/core/Require.h"
#include "engine/scene/GameObject.h"
#include "game/battlefield/ControlPoint.h"
#include "game/movement/Road.h"

namespace Project_Valdrum {

namespace {

// A neighbour record with an end missing is a broken level: say which point carries it.
void CheckNeighbour(const AbstractControlPoint& point, const Neighbour& n) {
    // When both ends are missing, the message names the road.
    if (!n.Road || !n.ControlPoint) {
        throw engine::InvalidOperationException("The control point '" + point.gameObject().Path() +
                                                "' has a neighbour without " +
                                                (n.Road ? "a control point" : "a road"));
    }
}

}  // namespace

std::optional<std::vector<AbstractControlPoint*>> ValdrumMath::DijkstraPath(
    AbstractControlPoint* from, AbstractControlPoint* to) {
    engine::Require(from, "from");
    engine::Require(to, "to");
    if (from == to) {
        return std::vector<AbstractControlPoint*>{from};
    }

    std::unordered_map<AbstractControlPoint*, float> distance;
    std::unordered_set<AbstractControlPoint*> visited;
    std::vector<AbstractControlPoint*> stack;
    stack.push_back(from);
    distance[from] = 0.0f;
    IPlayer* const sender = from->Owner();

    while (!stack.empty()) {
        AbstractControlPoint* p = stack.back();
        stack.pop_back();
        for (const Neighbour& n : p->Neighbours()) {
            CheckNeighbour(*p, n);
            AbstractControlPoint* q = n.ControlPoint;
            // Owners are compared by pointer, so a start with a null owner passes through points
            // whose owner is null too. Points skipped here get no distance, which also keeps them
            // out of the walk back.
            if (q != to && q->Owner() != sender) {
                continue;
            }
            // A point gets its distance before it is pushed, so this lookup finds an entry. It is
            // read when the point is popped, so a shortening made while it waited on the stack
            // counts.
            const float d = distance[p] + n.Road->Length();
            auto known = distance.find(q);
            if (known == distance.end()) {
                distance.emplace(q, d);
            } else if (d < known->second) {
                known->second = d;
            }
            // Points are marked visited only after their neighbours are handled, so one may be on
            // the stack twice and be expanded again.
            if (!visited.contains(q)) {
                stack.push_back(q);
            }
        }
        visited.insert(p);
    }

    // A visited destination also has a distance, which the walk back needs for its first step.
    if (!visited.contains(to)) {
        return std::nullopt;
    }

    std::vector<AbstractControlPoint*> route{to};
    for (AbstractControlPoint* c = to; c != from;) {
        AbstractControlPoint* best = nullptr;
        float bestDistance = 0.0f;
        for (const Neighbour& n : c->Neighbours()) {
            CheckNeighbour(*c, n);
            auto known = distance.find(n.ControlPoint);
            if (known != distance.end() && (!best || known->second < bestDistance)) {
                best = n.ControlPoint;
                bestDistance = known->second;
            }
        }
        // Each step must strictly lower the distance, or the walk could circle forever. With roads
        // A-B of 2 and B-C of 3, the distances are 0, 2 and 5, and the walk from C goes to B, then
        // A, giving A, B, C.
        if (!best || bestDistance >= distance.at(c)) {
            // Symmetric neighbour lists and roads of positive length make the distances fall
            // all the way back; a level without them would leave the walk stuck.
            throw engine::InvalidOperationException("The control point '" + c->gameObject().Path() +
                                                    "' has no shorter road back toward '" +
                                                    from->gameObject().Path() + "'");
        }
        route.insert(route.begin(), best);
        c = best;
    }
    return route;
}

}  // namespace Project_Valdrum
