#pragma once

namespace Project_Valdrum {

class ControlPoint;
class Road;

// One road end of a control point: the road that leaves the point and the point at its other
// end. Written with the level by the authoring tools; a point keeps them in authored order.
struct Neighbour {
    Project_Valdrum::Road* Road = nullptr;
    Project_Valdrum::ControlPoint* ControlPoint = nullptr;
};

}  // namespace Project_Valdrum
