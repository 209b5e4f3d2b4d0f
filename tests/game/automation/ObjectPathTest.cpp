/*
 * Builds a small tree with repeated names and checks that ObjectPath::Of and ObjectPath::Find undo
 * each other. Of adds "#index" only to a name that siblings share, and Find takes a plain name as
 * the first of them.
 */
#include "game/automation/ObjectPath.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

using Project_Valdrum::ObjectPath;

// Paths name each object of a pool's copies apart, and lead back to it.
TEST(ObjectPathTest, SiblingsOfOneNameAreToldApartAndFoundAgain) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.GetScenes().CreateEmptyScene("Test");
    engine::GameObject* pool = scene.CreateGameObject("Pool", scene.CreateGameObject("UI"));
    engine::GameObject* copies[3];
    for (engine::GameObject*& copy : copies) {
        copy = scene.CreateGameObject("Plate(Clone)", pool);
        scene.CreateGameObject("Button", copy);
    }
    // The "#1" belongs to the name of an only child, so Find must not read it as an index.
    engine::GameObject* odd = scene.CreateGameObject("Odd#1", pool);
    // A second root of the same name turns the first into "UI#0": roots are told apart like
    // siblings.
    scene.CreateGameObject("UI");

    EXPECT_EQ(ObjectPath::Of(*copies[2]->Find("Button")), "UI#0/Pool/Plate(Clone)#2/Button");
    EXPECT_EQ(ObjectPath::Of(*odd), "UI#0/Pool/Odd#1");
    for (engine::GameObject* object :
         {copies[0], copies[1], copies[2]->Find("Button"), odd, pool}) {
        EXPECT_EQ(ObjectPath::Find(scene, ObjectPath::Of(*object)), object)
            << ObjectPath::Of(*object);
    }
    EXPECT_EQ(ObjectPath::Find(scene, "UI/Pool/Plate(Clone)/Button"), copies[0]->Find("Button"))
        << "a plain name is the first of its name";
    // The three copies are #0 to #2, so #3 is the first index past the end.
    EXPECT_EQ(ObjectPath::Find(scene, "UI/Pool/Plate(Clone)#3"), nullptr);
    EXPECT_EQ(ObjectPath::Find(scene, "UI/Nothing"), nullptr);
    EXPECT_EQ(ObjectPath::Find(scene, ""), nullptr);
}

}  // namespace
