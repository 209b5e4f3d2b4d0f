/*
 * Pins the behaviour common to the folder pools and the cleaning of the names they look templates
 * up by. The typed suite runs each FolderPool test once for each of the three pools, so an
 * expectation must hold for all of them or depend on the type, as in the last test. A test writes
 * templates, makes the pool, then obtains and releases instances and compares pointers to tell
 * reuse from a new copy.
 */
#include "game/pools/PoolSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/core/InvalidOperationException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/core/WeakRef.h"
#include "tests/game/pools/PoolFixture.h"
#include "tests/support/NamedParameter.h"

namespace {

using namespace ValdrumTests;
using Project_Valdrum::PoolSupport;

TEST(PoolSupport, TemplateNameDropsEveryCloneSuffix) {
    // The suffix is removed wherever it stands, not just at the end: "(Clone)Arrow(Clone)Head"
    // becomes "ArrowHead". Without its closing bracket it is ordinary text and stays.
    const std::pair<const char*, const char*> cases[] = {
        {"HUDText", "HUDText"},
        {"HUDText(Clone)", "HUDText"},
        {"HUDText(Clone)(Clone)", "HUDText"},
        {"(Clone)Arrow(Clone)Head", "ArrowHead"},
        {"", ""},
        {"(Clone", "(Clone"},
    };
    // One buffer serves all cases in turn, so text left over from one name would show up in the
    // next result.
    std::string buffer;
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(PoolSupport::TemplateName(name, buffer), expected) << name;
    }
}

// The behaviour the three folder pools share.
template <class Pool>
class FolderPool : public ::testing::Test, public PoolFixture {};

using FolderPools = ::testing::Types<PlatePool, MarkerPool, ShotPool>;
// The fixture depends on the type parameter, so the tests reach its members through this-> and
// call its templates with the template keyword.
TYPED_TEST_SUITE(FolderPool, FolderPools);

TYPED_TEST(FolderPool, ANewInstanceIsAnActiveCopyUnderThePool) {
    this->Template("HUDText", "HUDText");
    auto* pool = this->template MakePool<TypeParam>();
    Plate* plate = pool->Obtain("HUDText");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->gameObject().Name(), "HUDText(Clone)");
    EXPECT_EQ(plate->gameObject().Parent(), &pool->gameObject());
    EXPECT_TRUE(plate->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(plate->IsAwake());
}

TYPED_TEST(FolderPool, TheCloneSuffixInANameChangesNothing) {
    this->Template("HUDText", "HUDText");
    auto* pool = this->template MakePool<TypeParam>();
    Plate* plate = pool->Obtain("HUDText(Clone)");
    // One suffix, not two: the copy is named after the template, not after the name that was asked
    // for.
    EXPECT_EQ(plate->gameObject().Name(), "HUDText(Clone)");
    pool->Release(plate);
    EXPECT_EQ(pool->Obtain("HUDText(Clone)"), plate);
}

TYPED_TEST(FolderPool, AReleasedInstanceComesBackOnceThenANewOneIsMade) {
    this->Template("HUDText", "HUDText");
    auto* pool = this->template MakePool<TypeParam>();
    Plate* first = pool->Obtain("HUDText");
    first->uses = 7;
    engine::WeakRef<Plate> held(first);
    pool->Release(first);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_EQ(first->gameObject().Parent(), &pool->gameObject());
    EXPECT_TRUE(held.IsGone()) << "a holder must see a pooled instance gone";

    Plate* again = pool->Obtain("HUDText");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->uses, 7) << "a reused instance keeps its state";
    EXPECT_TRUE(again->gameObject().ActiveSelf());
    // The only idle instance is in use again, so the pool has to make another.
    Plate* second = pool->Obtain("HUDText");
    EXPECT_NE(second, first);
}

TYPED_TEST(FolderPool, HandsOutTheOldestIdleInstanceFirst) {
    this->Template("HUDText", "HUDText");
    auto* pool = this->template MakePool<TypeParam>();
    Plate* a = pool->Obtain("HUDText");
    Plate* b = pool->Obtain("HUDText");
    Plate* c = pool->Obtain("HUDText");
    // Released in the order b, c, a although made as a, b, c. The results below therefore follow
    // neither the order of making nor last in, first out.
    pool->Release(b);
    pool->Release(c);
    pool->Release(a);
    EXPECT_EQ(pool->Obtain("HUDText"), b);
    EXPECT_EQ(pool->Obtain("HUDText"), c);
    EXPECT_EQ(pool->Obtain("HUDText"), a);
}

TYPED_TEST(FolderPool, AnIdleInstanceDestroyedElsewhereIsPassedOver) {
    this->Template("HUDText", "HUDText");
    auto* pool = this->template MakePool<TypeParam>();
    Plate* doomed = pool->Obtain("HUDText");
    Plate* kept = pool->Obtain("HUDText");
    pool->Release(doomed);
    pool->Release(kept);
    // The doomed instance was released first and so stands at the front of the queue. Obtain has
    // to drop it and go on to the next idle one instead of making a new instance.
    this->scene->DestroyImmediate(&doomed->gameObject());
    EXPECT_EQ(pool->Obtain("HUDText"), kept);
}

TYPED_TEST(FolderPool, UnknownNamesAreRefusedOnBothWays) {
    this->Template("HUDText", "HUDText");
    auto* pool = this->template MakePool<TypeParam>();
    try {
        pool->Obtain("HUDArrow(Clone)");
        FAIL() << "no error";
    } catch (const engine::InvalidOperationException& e) {
        // The message gives the name after the suffix has been removed.
        EXPECT_STREQ(e.what(), "Pool does not support HUDArrow as ValdrumTests::Plate");
    }
    // It carries the pooled component, but no template has its name, and that alone makes Release
    // refuse it.
    Plate* stranger =
        this->scene->CreateGameObject("Stranger(Clone)")->template AddComponent<Plate>();
    try {
        pool->Release(stranger);
        FAIL() << "no error";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Pool does not support Stranger as ValdrumTests::Plate");
    }
    EXPECT_TRUE(stranger->gameObject().ActiveSelf());
    EXPECT_EQ(valdrum_test::NamedParameter([&] { pool->Release(nullptr); }), "obj");
}

TYPED_TEST(FolderPool, TwoTemplatesOfOneNameAreRefusedWhenThePoolIsMade) {
    // The file names differ; the clash is between the names inside the templates.
    this->Template("a", "HUDText");
    this->Template("b", "HUDText");
    try {
        this->template MakePool<TypeParam>();
        FAIL() << "no error";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(),
                     "There is more then one 'HUDText' prefab of health bar in the folder");
    }
}

TYPED_TEST(FolderPool, ATemplateWithoutThePooledComponentIsRefused) {
    this->Template("HUDText", "HUDText");
    // A good template stands beside the odd one, so a single bad entry is enough to refuse the
    // whole pool.
    this->Template("Odd", "Odd", "Marker");
    EXPECT_THROW(this->template MakePool<TypeParam>(), engine::MissingComponentException);
}

TYPED_TEST(FolderPool, ClearDestroysOnlyTheIdleInstances) {
    this->Template("HUDText", "HUDText");
    auto* pool = this->template MakePool<TypeParam>();
    Plate* idle = pool->Obtain("HUDText");
    Plate* busy = pool->Obtain("HUDText");
    pool->Release(idle);
    // Refers to the game object because a reference to the released component would read as gone
    // even without Clear.
    engine::WeakRef<engine::GameObject> idleObject(&idle->gameObject());
    pool->Clear();
    // Gives a destruction put off to the end of the frame the chance to happen.
    this->runtime.Frame(0.0f);
    EXPECT_TRUE(idleObject.IsGone());
    // An instance in use is not in the queue, so Clear does not touch it.
    EXPECT_TRUE(busy->gameObject().ActiveSelf());
    EXPECT_NE(pool->Obtain("HUDText"), busy);
}

TYPED_TEST(FolderPool, AFailedCallLeavesTheIdleInstancesAsTheyWere) {
    this->Template("HUDText", "HUDText");
    auto* pool = this->template MakePool<TypeParam>();
    Plate* idle = pool->Obtain("HUDText");
    pool->Release(idle);
    // An Obtain that took an idle instance before checking the name would lose it here, and the
    // last line would then get a new copy.
    EXPECT_THROW(pool->Obtain("HUDArrow"), engine::InvalidOperationException);
    EXPECT_THROW(pool->Release(nullptr), engine::ArgumentNullException);
    EXPECT_EQ(pool->Obtain("HUDText"), idle);
}

// A pool with one queue hands out an idle instance whatever template it was made from; the
// projector pool keeps a queue per template.
TYPED_TEST(FolderPool, AnIdleInstanceServesAnotherTemplateOnlyWithOneQueue) {
    this->Template("HUDText", "HUDText");
    this->Template("HUDDamage", "HUDDamage");
    auto* pool = this->template MakePool<TypeParam>();
    Plate* first = pool->Obtain("HUDText");
    pool->Release(first);
    // True for PlatePool and ShotPool, false for MarkerPool, so the one comparison below checks
    // both behaviours.
    const bool oneQueue = !std::is_same_v<TypeParam, MarkerPool>;
    EXPECT_EQ(pool->Obtain("HUDDamage") == first, oneQueue);
}

}  // namespace
