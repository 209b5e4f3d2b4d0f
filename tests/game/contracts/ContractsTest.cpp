// The contracts' own promises: how a notification is shaped and raised, and that the contracts
// that extend another can be implemented the way the game does it (a base class for every
// control point, the extension on one kind).
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "game/contracts/ICastle.h"
#include "game/contracts/IControlPoint.h"
#include "game/contracts/IControlPointView.h"
#include "game/contracts/IControlsManager.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/IGameEntityView.h"
#include "game/contracts/IHUDManager.h"
#include "game/contracts/IHUDObject.h"
#include "game/contracts/IMusicManager.h"
#include "game/contracts/IPath.h"
#include "game/contracts/IPauseManager.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/IPlayerFactory.h"
#include "game/contracts/IProjectile.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/ITimeManager.h"
#include "game/contracts/IUnitGroupsFactory.h"
#include "game/contracts/IUnitType.h"
#include "game/contracts/IUnitsFactory.h"
#include "game/contracts/IUnitsGroup.h"

namespace Project_Valdrum {
namespace {

// A fold over &&, true only if the condition holds for every listed type. An empty list would
// count as true.
template <class... C>
constexpr bool AllAbstract = (std::is_abstract_v<C> && ...);
// Deleting an object through a pointer to its contract is defined only if the contract's
// destructor is virtual.
template <class... C>
constexpr bool AllDeletableThroughTheContract = (std::has_virtual_destructor_v<C> && ...);

// Checked while compiling, so a contract that loses its last pure virtual function stops the
// build. ICommonEvent, IUnitsGroup, IProjectile, IHUDObject and IHUDManager are held only to the
// destructor rule that follows.
static_assert(
    AllAbstract<ISessionManager, ITimeManager, IPlayer, IUnitType, IControlPoint, ICastle, IPath,
                IControlsManager, IPauseManager, IMusicManager, Events::IEventBus, IPlayerFactory,
                IUnitGroupsFactory, IUnitsFactory, IGameEntityView, IControlPointView>);
// Markers are polymorphic so that the concrete class can be recovered with dynamic_cast.
static_assert(AllDeletableThroughTheContract<
              ISessionManager, ITimeManager, IPlayer, IUnitType, IControlPoint, IPath,
              IControlsManager, IPauseManager, IMusicManager, Events::IEventBus, IPlayerFactory,
              IUnitGroupsFactory, IUnitsFactory, IGameEntityView, Events::ICommonEvent, IUnitsGroup,
              IProjectile, IHUDObject, IHUDManager>);

// What every control point shares, then the one kind that can be ruined.
class FakePoint : public engine::Object, public virtual IControlPoint {
  public:
    OwnerTypes InitialOwner() const override { return OwnerTypes::Neutral; }
    IUnitType* UnitProduces() const override { return nullptr; }
    int InitialUnitsCount() const override { return 0; }
    IPlayer* Owner() const override { return owner_; }
    int Level() const override { return 1; }
    int LevelUpCost() const override { return 0; }
    bool UpgradeInProgress() const override { return false; }
    ControlPointGarrison* Garrison() const override { return nullptr; }
    // The events are returned by reference, so subscribers are added to this point's own list and
    // not to a copy.
    engine::Event<engine::Object*, int>& OnIncome() override { return onIncome_; }
    engine::Event<engine::Object*, IPlayer*>& OnChangeOwner() override { return onChangeOwner_; }
    engine::Event<engine::Object*, int>& OnLevelUp() override { return onLevelUp_; }
    void SetGarrison(IUnitType*, int) override {}
    // The owner is stored before the event is raised, so a handler that asks Owner() already sees
    // the new one. The event goes out even if the owner stays the same, which the tests use by
    // passing null to a point that has no owner.
    void SetOwner(IPlayer* owner) override {
        owner_ = owner;
        onChangeOwner_.Raise(this, owner);
    }

  private:
    IPlayer* owner_ = nullptr;
    engine::Event<engine::Object*, int> onIncome_;
    engine::Event<engine::Object*, IPlayer*> onChangeOwner_;
    engine::Event<engine::Object*, int> onLevelUp_;
};

// Reaches IControlPoint both through FakePoint and through ICastle. Virtual inheritance merges the
// two into one base, so the overrides in FakePoint also serve ICastle. With two separate bases,
// the one under ICastle would stay unimplemented and the class would be abstract.
class FakeCastle : public FakePoint, public ICastle {
  public:
    engine::Event<engine::Object*>& OnRuin() override { return onRuin_; }
    void Ruin() { onRuin_.Raise(this); }

  private:
    engine::Event<engine::Object*> onRuin_;
};

// Listens the way game classes do: member handlers taking the sender first.
class Watcher : public engine::Object {
  public:
    // Has the parameters that the event passes, sender first, and notes them so that a test can
    // compare them afterwards.
    void HandleChangeOwner(engine::Object* sender, IPlayer* owner) {
        seen.push_back({sender, owner});
    }
    // A ruin carries no argument besides the sender, so null fills the second place of the note.
    void HandleRuin(engine::Object* sender) { seen.push_back({sender, nullptr}); }

    struct Seen {
        engine::Object* sender;
        IPlayer* argument;
        // Lets whole lists of notes be compared in one EXPECT_EQ, which checks their number, order
        // and content together.
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
};

// Publishers raise their events without asking first whether anyone listens, so raising an empty
// one has to be harmless.
TEST(Contracts, NotificationWithoutHandlersDoesNothing) {
    FakeCastle castle;
    EXPECT_NO_THROW(castle.SetOwner(nullptr));
    EXPECT_NO_THROW(castle.Ruin());
    EXPECT_FALSE(castle.OnChangeOwner().HasHandlers());
}

// Three handlers are added to the owner event: a callable noting first, the member handler of
// first, and a callable noting second. SetOwner runs them in that order, so order becomes first,
// second and first.seen gets one entry. Ruin then reaches only second, because it is the only one
// subscribed to that event.
TEST(Contracts, NotificationGivesTheSenderThenItsArgumentInSubscriptionOrder) {
    FakeCastle castle;
    Watcher first;
    Watcher second;
    std::vector<const Watcher*> order;
    // The callables record only their turn, which the separate seen lists of the two watchers
    // could not show.
    castle.OnChangeOwner().AddCallable([&](engine::Object*, IPlayer*) { order.push_back(&first); });
    castle.OnChangeOwner().Add(&first, &Watcher::HandleChangeOwner);
    castle.OnChangeOwner().AddCallable(
        [&](engine::Object*, IPlayer*) { order.push_back(&second); });
    castle.OnRuin().Add(&second, &Watcher::HandleRuin);

    // IPlayer is abstract, and no real player is needed to follow the argument; the named constant
    // marks where it is expected to arrive.
    IPlayer* const newOwner = nullptr;
    castle.SetOwner(newOwner);
    castle.Ruin();

    EXPECT_EQ(order, (std::vector<const Watcher*>{&first, &second}));
    // Exactly one entry: the later ruin must not show up here, since it is raised on another
    // event.
    EXPECT_EQ(first.seen, (std::vector<Watcher::Seen>{{&castle, newOwner}}));
    EXPECT_EQ(second.seen, (std::vector<Watcher::Seen>{{&castle, nullptr}}));
}

TEST(Contracts, CastleIsOneControlPointWhicheverWayItIsReached) {
    FakeCastle castle;
    FakePoint village;
    // This conversion compiles only if the castle has a single IControlPoint; with two of them it
    // would be ambiguous.
    IControlPoint* asPoint = &castle;
    IControlPoint* throughCastle = static_cast<ICastle*>(&castle);
    EXPECT_EQ(asPoint, throughCastle);

    // The session manager watches the points that are castles.
    EXPECT_EQ(dynamic_cast<ICastle*>(asPoint), &castle);
    // For a point of another kind the cast gives null, which is how castles are told apart from
    // the rest. The inner cast makes the search start from the contract, as on the line above.
    EXPECT_EQ(dynamic_cast<ICastle*>(static_cast<IControlPoint*>(&village)), nullptr);
}

// Code that knows only IGameEntityView can set the owner of a control point's view, and the
// narrower contract can be recovered from it by dynamic_cast.
TEST(Contracts, ControlPointViewIsAGameEntityView) {
    struct View : IControlPointView {
        void SetOwner(IPlayer* newOwner) override { owner = newOwner; }
        IPlayer* owner = nullptr;
    } view;
    // Binding the reference needs no cast, so this line stops compiling if the one contract no
    // longer extends the other.
    IGameEntityView& entity = view;
    entity.SetOwner(nullptr);
    EXPECT_EQ(dynamic_cast<IControlPointView*>(&entity), &view);
}

}  // namespace
}  // namespace Project_Valdrum
