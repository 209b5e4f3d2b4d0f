#include "tools/sprites/OverlaySprites.h"

#include <algorithm>
#include <cmath>

namespace Project_Valdrum::SpriteTools {

namespace {

using Shape = SpriteCanvas::Shape;
using glm::vec2;
using glm::vec4;

const vec4 kInk{0.08f, 0.08f, 0.1f, 1.0f};
const vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Light at the top, a little darker at the bottom: white that still looks lit once tinted.
std::function<vec4(vec2)> Lit(float top, float bottom, float height, float alpha = 1.0f) {
    return [=](vec2 p) {
        const float t = std::clamp(p.y / height, 0.0f, 1.0f);
        const float v = top + (bottom - top) * t;
        return vec4(v, v, v, alpha);
    };
}

SpriteCanvas Sized(int w, int h) {
    return SpriteCanvas(w, h);
}

// A rounded box over the whole canvas, `inset` from its edges.
Shape Box(const SpriteCanvas& c, float inset, float radius) {
    return SpriteCanvas::RoundBox(vec2(inset), vec2(c.Width(), c.Height()) - inset, radius);
}

// A rounded box over the canvas in one colour, with a rim of another along its edge.
SpriteCanvas Rimmed(int w, int h, float inset, float radius, const vec4& fill, const vec4& rim,
                    float rimWidth) {
    SpriteCanvas c = Sized(w, h);
    c.Fill(Box(c, inset, radius), fill);
    c.Fill(SpriteCanvas::Ring(Box(c, inset, radius), rimWidth), rim);
    return c;
}

// The filling of a bar: lit white, darker toward the bottom, with a glint along the top.
SpriteCanvas Filling(int w, int h, float bottom, vec2 glintMin, vec2 glintMax, float glint) {
    SpriteCanvas c = Sized(w, h);
    c.Fill(Box(c, 0.5f, static_cast<float>(h) * 0.5f - 0.5f),
           Lit(1.0f, bottom, static_cast<float>(h)));
    c.Fill(SpriteCanvas::RoundBox(glintMin, glintMax, (glintMax.y - glintMin.y) * 0.5f),
           vec4(1, 1, 1, glint));
    return c;
}

// A button: a dark edge, a face coloured by `face` from top to bottom, a glint at the top.
SpriteCanvas ButtonFace(const std::function<vec4(vec2)>& face) {
    SpriteCanvas c = Sized(64, 64);
    c.Fill(Box(c, 1.0f, 18.0f), kInk);
    c.Fill(Box(c, 3.5f, 15.5f), face);
    c.Fill(SpriteCanvas::RoundBox({10, 7}, {54, 20}, 6.5f), vec4(1, 1, 1, 0.45f));
    return c;
}

void Plates(AtlasPacker& atlas) {
    // A point's plate: dark and see-through so the ground shows, with a light rim.
    atlas.Add(
        "plate",
        Rimmed(48, 48, 1.0f, 15.0f, vec4(0.06f, 0.07f, 0.1f, 0.78f), vec4(1, 1, 1, 0.45f), 2.0f),
        {16, 16, 16, 16});
    atlas.Add("bar_back",
              Rimmed(32, 16, 0.5f, 7.5f, vec4(0, 0, 0, 0.7f), vec4(0, 0, 0, 0.9f), 1.5f),
              {8, 8, 8, 8});
    atlas.Add("bar_fill", Filling(32, 16, 0.72f, {4, 2.5f}, {28, 6}, 0.55f), {8, 8, 8, 8});
    // A castle's health: a heavier bar with a gold rim.
    atlas.Add("health_back",
              Rimmed(40, 20, 0.5f, 9.5f, vec4(0.1f, 0.07f, 0.05f, 0.85f),
                     vec4(0.9f, 0.74f, 0.36f, 1.0f), 2.5f),
              {10, 10, 10, 10});
    atlas.Add("health_fill", Filling(40, 20, 0.68f, {5, 3}, {35, 8}, 0.5f), {10, 10, 10, 10});

    // Under a marching group's icon.
    SpriteCanvas badge = Sized(44, 44);
    badge.Fill(SpriteCanvas::Circle({22, 22}, 21.0f), vec4(0.06f, 0.07f, 0.1f, 0.8f));
    badge.Fill(SpriteCanvas::Ring(SpriteCanvas::Circle({22, 22}, 21.0f), 2.5f),
               vec4(1.0f, 1.0f, 1.0f, 0.85f));
    atlas.Add("badge", badge);
}

void Buttons(AtlasPacker& atlas) {
    // Light, so that a tint gives it any colour.
    atlas.Add("button", ButtonFace(Lit(0.98f, 0.78f, 64.0f)), {22, 22, 22, 22});
    // The upgrade button: warm gold, the colour of a purchase.
    atlas.Add("button_upgrade", ButtonFace([](vec2 p) {
                  const float t = std::clamp(p.y / 64.0f, 0.0f, 1.0f);
                  return vec4(1.0f - 0.1f * t, 0.84f - 0.2f * t, 0.36f - 0.16f * t, 1.0f);
              }),
              {22, 22, 22, 22});
    // A window of the screens: dark slate with a gold rim.
    atlas.Add("panel",
              Rimmed(64, 64, 1.0f, 20.0f, vec4(0.1f, 0.12f, 0.17f, 0.94f),
                     vec4(0.86f, 0.72f, 0.38f, 1.0f), 3.0f),
              {24, 24, 24, 24});

    // A light card inside a panel (a unit to choose).
    SpriteCanvas card = Sized(48, 48);
    card.Fill(Box(card, 1.0f, 12.0f), vec4(0.2f, 0.2f, 0.24f, 1.0f));
    card.Fill(Box(card, 3.0f, 10.0f), Lit(0.97f, 0.88f, 48.0f));
    atlas.Add("card", card, {16, 16, 16, 16});

    // A frame around the chosen one; clear inside.
    SpriteCanvas frame = Sized(64, 64);
    frame.Fill(SpriteCanvas::Ring(Box(frame, 1.0f, 18.0f), 6.0f), kInk);
    frame.Fill(SpriteCanvas::Ring(Box(frame, 2.5f, 16.5f), 3.0f), kWhite);
    atlas.Add("frame", frame, {22, 22, 22, 22});

    SpriteCanvas white = Sized(8, 8);
    white.Fill(Box(white, -1.0f, 0.0f), kWhite);
    atlas.Add("white", white, {3, 3, 3, 3});
}

void Markers(AtlasPacker& atlas) {
    // A round marker: a ring with a soft inside.
    SpriteCanvas round = Sized(64, 64);
    round.Fill(SpriteCanvas::Circle({32, 32}, 30.0f), vec4(1, 1, 1, 0.22f));
    round.Fill(SpriteCanvas::Ring(SpriteCanvas::Circle({32, 32}, 30.0f), 5.0f), kWhite);
    atlas.Add("marker_round", round);

    // Under the selected point: a bright double ring.
    SpriteCanvas select = Sized(128, 128);
    select.Fill(SpriteCanvas::Ring(SpriteCanvas::Circle({64, 64}, 62.0f), 8.0f), kWhite);
    select.Fill(SpriteCanvas::Ring(SpriteCanvas::Circle({64, 64}, 48.0f), 3.0f),
                vec4(1, 1, 1, 0.7f));
    atlas.Add("marker_select", select);

    // Under a point a swipe can reach: a ring broken into twelve arcs.
    SpriteCanvas battle = Sized(128, 128);
    const Shape ring = SpriteCanvas::Ring(SpriteCanvas::Circle({64, 64}, 60.0f), 7.0f);
    battle.Fill(SpriteCanvas::Circle({64, 64}, 56.0f), vec4(1, 1, 1, 0.16f));
    battle.Fill(
        [ring](vec2 p) {
            const vec2 d = p - vec2(64.0f);
            const float step = 6.2831853f / 12.0f;
            const float angle = std::atan2(d.y, d.x) + 3.14159265f;
            const float gap = std::fabs(std::fmod(angle, step) - step * 0.5f) * glm::length(d);
            return std::max(ring(p), 5.0f - gap);
        },
        kWhite);
    atlas.Add("marker_battle", battle);

    // A tower's shooting area: a faint disc with a thin edge.
    SpriteCanvas area = Sized(128, 128);
    area.Fill(SpriteCanvas::Circle({64, 64}, 63.0f), vec4(1, 1, 1, 0.14f));
    area.Fill(SpriteCanvas::Ring(SpriteCanvas::Circle({64, 64}, 63.0f), 2.5f),
              vec4(1, 1, 1, 0.75f));
    atlas.Add("marker_area", area);
}

void UnitIcons(AtlasPacker& atlas) {
    using S = SpriteCanvas;
    // Peasant: a pitchfork.
    SpriteCanvas peasant = Sized(64, 64);
    peasant.Icon(S::Union(
        S::Union(S::Capsule({32, 58}, {32, 24}, 3.5f), S::Capsule({19, 25}, {45, 25}, 3.5f)),
        S::Union(S::Union(S::Capsule({19, 25}, {19, 8}, 3.0f), S::Capsule({32, 25}, {32, 6}, 3.0f)),
                 S::Capsule({45, 25}, {45, 8}, 3.0f))));
    atlas.Add("icon_peasant", peasant);

    // Scout: two chevrons, the road bonus's speed.
    SpriteCanvas scout = Sized(64, 64);
    const auto chevron = [](float x) {
        return S::Union(S::Capsule({x, 14}, {x + 16, 32}, 5.0f),
                        S::Capsule({x + 16, 32}, {x, 50}, 5.0f));
    };
    scout.Icon(S::Union(chevron(12.0f), chevron(30.0f)));
    atlas.Add("icon_scout", scout);

    // Raider: a sword, point up and to the right.
    SpriteCanvas raider = Sized(64, 64);
    const Shape blade = S::Polygon({{45, 9}, {53, 11}, {55, 19}, {28, 44}, {20, 36}});
    const Shape guard = S::Capsule({15, 33}, {31, 49}, 4.0f);
    const Shape grip = S::Capsule({22, 42}, {13, 51}, 3.5f);
    const Shape pommel = S::Circle({11, 53}, 5.0f);
    raider.Icon(S::Union(S::Union(S::Grow(blade, 1.0f), guard), S::Union(grip, pommel)));
    atlas.Add("icon_raider", raider);

    // Guard: a shield with a band across it.
    SpriteCanvas guardIcon = Sized(64, 64);
    const Shape shield = S::Grow(
        S::Polygon({{13, 10}, {32, 6}, {51, 10}, {50, 32}, {44, 46}, {32, 57}, {20, 46}, {14, 32}}),
        1.5f);
    guardIcon.Icon(shield);
    guardIcon.Fill(S::Polygon({{24, 9}, {40, 9}, {40, 53}, {32, 58}, {24, 53}}),
                   vec4(0.08f, 0.08f, 0.1f, 0.35f));
    atlas.Add("icon_guard", guardIcon);
}

void ScreenIcons(AtlasPacker& atlas) {
    using S = SpriteCanvas;
    SpriteCanvas upgrade = Sized(44, 44);
    upgrade.Icon(S::Grow(
        S::Polygon({{22, 5}, {38, 22}, {28, 22}, {28, 39}, {16, 39}, {16, 22}, {6, 22}}), 1.0f));
    atlas.Add("icon_upgrade", upgrade);

    SpriteCanvas menu = Sized(48, 48);
    menu.Icon(S::Union(
        S::Union(S::Capsule({12, 14}, {36, 14}, 3.5f), S::Capsule({12, 24}, {36, 24}, 3.5f)),
        S::Capsule({12, 34}, {36, 34}, 3.5f)));
    atlas.Add("icon_menu", menu);

    SpriteCanvas pause = Sized(48, 48);
    pause.Icon(
        S::Union(S::RoundBox({12, 9}, {21, 39}, 2.5f), S::RoundBox({27, 9}, {36, 39}, 2.5f)));
    atlas.Add("icon_pause", pause);

    SpriteCanvas music = Sized(48, 48);
    music.Icon(S::Union(S::Union(S::Circle({17, 35}, 7.0f), S::Capsule({23, 35}, {23, 9}, 2.5f)),
                        S::Capsule({23, 9}, {35, 15}, 3.0f)));
    atlas.Add("icon_music", music);

    SpriteCanvas flag = Sized(48, 48);
    flag.Icon(S::Union(
        S::Capsule({13, 7}, {13, 42}, 2.5f),
        S::Grow(S::Polygon({{15, 8}, {27, 11}, {38, 8}, {38, 24}, {27, 27}, {15, 24}}), 1.0f)));
    atlas.Add("icon_flag", flag);

    SpriteCanvas close = Sized(48, 48);
    close.Icon(
        S::Union(S::Capsule({13, 13}, {35, 35}, 4.0f), S::Capsule({35, 13}, {13, 35}, 4.0f)));
    atlas.Add("icon_close", close);

    SpriteCanvas next = Sized(48, 48);
    next.Icon(S::Grow(
        S::Polygon({{10, 19}, {24, 19}, {24, 9}, {40, 24}, {24, 39}, {24, 29}, {10, 29}}), 1.0f));
    atlas.Add("icon_next", next);
}

}  // namespace

void OverlaySprites::AddAll(AtlasPacker& atlas) {
    Plates(atlas);
    Buttons(atlas);
    Markers(atlas);
    UnitIcons(atlas);
    ScreenIcons(atlas);
}

}  // namespace Project_Valdrum::SpriteTools
