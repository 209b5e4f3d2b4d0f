/*
 * Checks the registry that maps names and C++ classes to descriptions of their fields. Some tests
 * use a bare registry to look at lookup and at refused registrations. The others use the full
 * fixture, because a field whose own class was never registered is noticed only when an asset is
 * loaded or an object is cloned. The local types exist to be left out of the shared registration,
 * so each test decides for itself what is known.
 */
#include <gtest/gtest.h>

#include "ResourceTestTypes.h"
#include "engine/core/ArgumentException.h"
#include "engine/core/DuplicateKeyException.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/resources/Instantiate.h"

namespace resources_test {
namespace {

// Has no Describe of its own, so registering it takes a describer function. One test supplies
// that, and another relies on the class being unknown.
struct Unlisted {
    int _value = 0;
};

// A component with an ordinary description whose one field is of a class that the registry may not
// know.
class Holder : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<Holder>& b) { b.Field("_inner", &Holder::_inner); }
    Unlisted _inner;
};

// Never registered successfully: the one attempt below is meant to be refused.
enum class Colourless { Red, Green };

// Does for enumerations what Holder does for data classes.
class Painted : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<Painted>& b) { b.Field("_tone", &Painted::_tone); }
    Colourless _tone = Colourless::Red;
};

// Looks up by name and by typeid and expects the same TypeInfo object from both. Find answers an
// unknown name with null, while GetComponent and GetData throw when the class is of the other
// kind.
TEST(ComponentRegistry, FindsTypesByNameAndClass) {
    engine::ComponentRegistry registry;
    RegisterAll(registry);
    const engine::TypeInfo* village = registry.Find("Village");
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(village->GetKind(), engine::TypeInfo::Kind::Component);
    EXPECT_EQ(registry.Find(typeid(Village)), village);
    // The base's fields come first, as the class declares them.
    ASSERT_EQ(village->Fields().size(), 3u);
    // Two fields come from PointBase and one from Village, which makes three: _initialOwner at 0,
    // _neighbours at 1 and _level at 2.
    EXPECT_EQ(village->Fields()[0].name, "_initialOwner");
    EXPECT_EQ(village->Fields()[2].name, "_level");
    EXPECT_EQ(registry.Find("Link")->GetKind(), engine::TypeInfo::Kind::Data);
    EXPECT_EQ(registry.Find("Nothing"), nullptr);
    EXPECT_EQ(registry.NameOf(typeid(Side)), "Side");
    // With no registered name to give, the qualified C++ name is used, so messages can still say
    // which class is meant.
    EXPECT_EQ(registry.NameOf(typeid(Stranger)), "resources_test::Stranger");
    EXPECT_EQ(registry.GetEnum(typeid(Side)).NameList(), "Neutral, Human, AI");
    EXPECT_THROW(registry.GetComponent(typeid(Link)), engine::InvalidOperationException);
    EXPECT_THROW(registry.GetData(typeid(Marker)), engine::InvalidOperationException);
}

// Both the class and the name must be new: a second name for Marker is refused, and so is the
// taken name for another class.
TEST(ComponentRegistry, ARegistrationIsMadeOnce) {
    engine::ComponentRegistry registry;
    registry.RegisterComponent<Marker>("Marker");
    EXPECT_THROW(registry.RegisterComponent<Marker>("Marker2"), engine::DuplicateKeyException);
    EXPECT_THROW(registry.RegisterComponent<Everything>("Marker"), engine::DuplicateKeyException);
    registry.RegisterEnum<Side>("Side", {{Side::Neutral, "Neutral"}});
    EXPECT_THROW(registry.RegisterEnum<Side>("Side", {{Side::Neutral, "Neutral"}}),
                 engine::DuplicateKeyException);
    // The enumeration itself is new here; the fault is that two values share the name "Red", which
    // would make reading that name ambiguous. Hence another exception type than for a repeated
    // registration.
    EXPECT_THROW(registry.RegisterEnum<Colourless>(
                     "Colourless", {{Colourless::Red, "Red"}, {Colourless::Green, "Red"}}),
                 engine::ArgumentException);
    // Two fields of one name.
    EXPECT_THROW(registry.RegisterComponent<Holder>(
                     "Holder",
                     [](engine::TypeBuilder<Holder>& b) {
                         // Both entries point to the same member, so only the repeated name can be
                         // the reason for the refusal.
                         b.Field("_x", &Holder::_inner).Field("_x", &Holder::_inner);
                     }),
                 engine::ArgumentException);
}

TEST(ComponentRegistry, ADescriberCanBeGivenInsteadOfDescribe) {
    ResourcesFixture f;
    // Must come before the load, since the loader looks up the class of _inner when it reads the
    // field.
    f.runtime.Service<engine::ComponentRegistry>().RegisterData<Unlisted>(
        "Unlisted", [](engine::TypeBuilder<Unlisted>& b) { b.Field("_value", &Unlisted::_value); });
    f.runtime.Service<engine::ComponentRegistry>().RegisterComponent<Holder>("Holder");
    f.Write(
        "Prefabs/H",
        R"({"name": "H", "components": [{"type": "Holder", "fields": {"_inner": {"_value": 4}}}]})");
    // The member starts as 0, so 4 proves that the value passed through Holder's description into
    // the one given by the lambda.
    EXPECT_EQ(f.resources().Load<Holder>("Prefabs/H")->_inner._value, 4);
}

TEST(ComponentRegistry, UnregisteredClassesInFieldsAreNamed) {
    ResourcesFixture f;
    auto& registry = f.runtime.Service<engine::ComponentRegistry>();
    // Succeeds although Unlisted is unknown. Registration does not demand that field types are
    // known already, so classes may be registered in any order.
    registry.RegisterComponent<Holder>("Holder");
    registry.RegisterComponent<Painted>("Painted");
    f.Write("Prefabs/H",
            R"({"name": "H", "components": [{"type": "Holder", "fields": {"_inner": {}}}]})");
    f.Write("Prefabs/P",
            R"({"name": "P", "components": [{"type": "Painted", "fields": {"_tone": "Red"}}]})");
    // Runs the action and looks for a fragment in the exception's text. The fragments spell out
    // the anonymous namespace, because that is part of the names of the local types.
    auto expectMessage = [](const std::function<void()>& load, const std::string& part) {
        try {
            load();
            ADD_FAILURE() << "loaded";
        } catch (const engine::InvalidOperationException& e) {
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    };
    expectMessage([&] { f.resources().Load<Holder>("Prefabs/H"); },
                  "data class resources_test::(anonymous namespace)::Unlisted is not registered");
    expectMessage(
        [&] { f.resources().Load<Painted>("Prefabs/P"); },
        "enumeration resources_test::(anonymous namespace)::Colourless is not registered");
    // A live object with such a field cannot be cloned either.
    engine::GameObject* live = f.scene().CreateGameObject("Live");
    live->AddComponent<Holder>();
    // Cloning copies field by field through the same descriptions, so it meets the same unknown
    // class without any file being read.
    expectMessage([&] { engine::Clone(*live, f.scene()); }, "Unlisted is not registered");
    // Live is the only root, so the failed clone left no copy behind, and the scene is not stuck
    // holding back its hooks.
    EXPECT_EQ(f.scene().Roots().size(), 1u);
    EXPECT_FALSE(f.scene().HooksHeld());
}

}  // namespace
}  // namespace resources_test
