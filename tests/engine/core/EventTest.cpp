// Event semantics: snapshot at raise, subscription order, changes during a raise take
// effect from the next one, delegate-like equality; handlers end with their subscribers,
// and only the owner raises.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace lv {
namespace {

// Raises the events of the tests: an event is raised by its owner only.
struct Source {
  // Static and templated, so a test can raise an event of any signature without creating a Source.
  template <class E, class... A>
  static void Raise(E& event, A... args) {
    event.Raise(args...);
  }
  template <class E>
  static void Clear(E& event) {
    event.Clear();
  }
};
// Names Source as the owner, which is what lets the two helpers above raise and clear these
// events.
template <class... Args>
using TestEvent = Event<Source, Args...>;

// Appends a mark to a list shared by the test's subscribers, so the list shows who was called and
// in what order. Deriving from Object ties its subscriptions to its lifetime. The list is not
// owned and must outlive the listener, which is why tests declare it first.
struct Listener : Object {
  Listener(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
  std::vector<std::string>* calls;
  std::string name;
  void Hit() { calls->push_back(name); }
  void Other() { calls->push_back(name + "'"); }
  void Value(int v) { calls->push_back(name + std::to_string(v)); }
};

// A plain function has no object to carry the list, so it goes through this global. It must point
// at a live list before FreeHandler runs.
std::vector<std::string>* g_free = nullptr;
void FreeHandler() { g_free->push_back("free"); }

TEST(EventTest, RaisesInSubscriptionOrderAndNothingWithoutSubscribers) {
  TestEvent<> empty;
  Source::Raise(empty);  // nothing to call, nothing happens
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  TestEvent<> e;
  // b goes first although a was constructed first, so the expected order can come only from
  // subscribing.
  e.Subscribe(&b, &Listener::Hit);
  e.Subscribe(&a, &Listener::Hit);
  Source::Raise(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

TEST(EventTest, ArgumentsReachEveryHandler) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  TestEvent<int> e;
  e.Subscribe(&a, &Listener::Value);
  // The same object and method again is a second entry, not a replacement, so the value 7 arrives
  // twice.
  e.Subscribe(&a, &Listener::Value);
  Source::Raise(e, 7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "a7"}));
}

TEST(EventTest, HandlersCompareLikeDelegates) {
  std::vector<std::string> calls;
  g_free = &calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  TestEvent<> e;
  e.Subscribe(&a, &Listener::Hit);
  e.Subscribe(&a, &Listener::Other);
  e.Subscribe(&b, &Listener::Hit);
  e.Subscribe(&FreeHandler);
  Object token;
  // A lambda has no equality of its own, so the token's address stands for it when unsubscribing.
  e.Subscribe(&token, [&] { calls.push_back("lambda"); });

  e.Unsubscribe(&b, &Listener::Other);  // not subscribed: nothing happens
  // Five entries: two methods of a, one of b, the free function and the lambda. The three removals
  // below leave a's Other and b's Hit.
  EXPECT_EQ(e.Count(), 5);
  e.Unsubscribe(&a, &Listener::Hit);    // same object, other method stays
  e.Unsubscribe(&FreeHandler);
  e.Unsubscribe(&token);
  Source::Raise(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"a'", "b"}));
}

TEST(EventTest, SubscribingTwiceAddsTwiceAndUnsubscribeRemovesTheLastOne) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  TestEvent<> e;
  e.Subscribe(&a, &Listener::Hit);
  e.Subscribe(&b, &Listener::Hit);
  e.Subscribe(&a, &Listener::Hit);
  // From a, b, a the last a goes, leaving a, b. Removing the first one would leave b, a.
  e.Unsubscribe(&a, &Listener::Hit);
  Source::Raise(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

// A handler that changes the subscription list while the event is being raised.
struct Mutator : Object {
  // The flag selects what Run does to the target: true subscribes it, false unsubscribes it.
  // RemoveSelf uses neither, so the target may then be null.
  Mutator(TestEvent<>* e, std::vector<std::string>* c, Listener* t, bool s) : event(e), calls(c), target(t), subscribe(s) {}
  TestEvent<>* event;
  std::vector<std::string>* calls;
  Listener* target;
  bool subscribe;
  void Run() {
    calls->push_back("mutator");
    if (subscribe) {
      event->Subscribe(target, &Listener::Hit);
    } else {
      event->Unsubscribe(target, &Listener::Hit);
    }
  }
  // Removes the very entry being called. The raise walks its snapshot, so the handlers after it
  // are still reached.
  void RemoveSelf() {
    calls->push_back("self");
    event->Unsubscribe(this, &Mutator::RemoveSelf);
  }
};

TEST(EventTest, HandlerAddedDuringARaiseIsCalledFromTheNextRaise) {
  std::vector<std::string> calls;
  Listener late{&calls, "late"};
  TestEvent<> e;
  Mutator m{&e, &calls, &late, true};
  e.Subscribe(&m, &Mutator::Run);
  Source::Raise(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"mutator"}));
  calls.clear();
  // Without this the second raise would record the mutator again and subscribe the late listener a
  // second time.
  e.Unsubscribe(&m, &Mutator::Run);
  Source::Raise(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(EventTest, HandlerRemovedDuringARaiseIsStillCalledByThatRaiseOnly) {
  std::vector<std::string> calls;
  Listener victim{&calls, "victim"};
  TestEvent<> e;
  Mutator m{&e, &calls, &victim, false};
  // The mutator has to come before the victim, so that the victim is still waiting its turn when
  // it is removed.
  e.Subscribe(&m, &Mutator::Run);
  e.Subscribe(&victim, &Listener::Hit);
  Source::Raise(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"mutator", "victim"}));
  calls.clear();
  Source::Raise(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"mutator"}));
}

TEST(EventTest, HandlerMayRemoveItselfAndANestedRaiseKeepsItsOwnSnapshot) {
  std::vector<std::string> calls;
  TestEvent<> e;
  Mutator m{&e, &calls, nullptr, false};
  e.Subscribe(&m, &Mutator::RemoveSelf);
  Object token;
  // Lets the lambda raise once only. The outer raise calls RemoveSelf and then the lambda; the
  // nested one finds just the lambda, which sees depth 1 and stops. That gives self, outer, outer,
  // with one entry left.
  int depth = 0;
  e.Subscribe(&token, [&] {
    calls.push_back("outer");
    if (depth++ == 0) Source::Raise(e);  // the nested raise no longer sees the removed handler
  });
  Source::Raise(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "outer", "outer"}));
  EXPECT_EQ(e.Count(), 1);
}

TEST(EventTest, ClearDuringARaiseLetsThatRaiseFinish) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  TestEvent<> e;
  Object token;
  // Empties the list while this lambda, itself an entry in it, is running. The snapshot still
  // holds the listener after it.
  e.Subscribe(&token, [&] { Source::Clear(e); });
  e.Subscribe(&a, &Listener::Hit);
  Source::Raise(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(e.Empty());
}

// ---- lifetimes ----------------------------------------------------------------------------

TEST(EventTest, AnEngineObjectDestroyedWithoutUnsubscribingIsNeverCalled) {
  std::vector<std::string> calls;
  TestEvent<int> e;
  auto gone = std::make_unique<Listener>(&calls, "gone");
  auto token = std::make_unique<Object>();
  Listener stays{&calls, "stays"};
  e.Subscribe(gone.get(), &Listener::Value);
  e.Subscribe(token.get(), [&](int v) { calls.push_back("token" + std::to_string(v)); });
  e.Subscribe(&stays, &Listener::Value);
  // Destroying a subscriber removes its entry at once: the count is already 1 before anything is
  // raised. The lambda goes the same way with its token.
  gone.reset();
  token.reset();
  EXPECT_EQ(e.Count(), 1);
  Source::Raise(e, 1);
  Source::Raise(e, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"stays1", "stays2"}));
}

// Destroys another subscriber from inside a raise, the way a handler may end an object.
struct Destroyer : Object {
  // Points at the test's own unique_ptr, so Run can destroy the listener. The test sets it before
  // raising.
  std::unique_ptr<Listener>* victim;
  void Run() { victim->reset(); }
};

// The exception to the snapshot rule: an unsubscribed handler is still called by the running
// raise, but a destroyed one must not be, as its object no longer exists.
TEST(EventTest, ASubscriberDestroyedDuringARaiseIsNotCalledByIt) {
  std::vector<std::string> calls;
  TestEvent<> e;
  auto victim = std::make_unique<Listener>(&calls, "victim");
  Destroyer destroyer;
  destroyer.victim = &victim;
  e.Subscribe(&destroyer, &Destroyer::Run);
  e.Subscribe(victim.get(), &Listener::Hit);
  Source::Raise(e);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(e.Count(), 1);
}

// A subscriber that is not an engine object: it keeps what Subscribe hands back.
struct Plain {
  std::vector<std::string>* calls;
  // Ends the handler when this object is destroyed. Plain does not derive from Object, so nothing
  // else would.
  Subscription subscription;
  void Hit() { calls->push_back("plain"); }
};

TEST(EventTest, ASubscriptionEndsItsHandlerWhenItGoes) {
  std::vector<std::string> calls;
  TestEvent<> e;
  auto plain = std::make_unique<Plain>(Plain{&calls, {}});
  // Subscribes only once the object is at its final address on the heap, because the handler is
  // bound to that address.
  plain->subscription = e.Subscribe(plain.get(), &Plain::Hit);
  int token = 0;
  // The token is a plain int whose end the event cannot notice. The optional lets the test destroy
  // the subscription at a chosen moment.
  std::optional<Subscription> callable{e.Subscribe(&token, [&] { calls.push_back("callable"); })};
  Source::Raise(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"plain", "callable"}));
  plain.reset();
  callable.reset();
  EXPECT_TRUE(e.Empty());
  Source::Raise(e);
  EXPECT_EQ(calls.size(), 2u);
}

TEST(EventTest, ASubscriptionMovesAndDisconnectsOnceAndMayOutliveItsEvent) {
  std::vector<std::string> calls;
  Plain plain{&calls, {}};
  // Declared outside the block so that it outlives both events inside it.
  Subscription kept;
  {
    TestEvent<> e;
    Subscription first = e.Subscribe(&plain, &Plain::Hit);
    kept = std::move(first);
    first.Disconnect();  // moved from: ends nothing
    EXPECT_EQ(e.Count(), 1);
    // The subscription was made on e, yet disconnecting it below must take the handler out of the
    // event it moved to.
    TestEvent<> moved = std::move(e);  // the event moves with its owner, the handler with it
    Source::Raise(moved);
    EXPECT_EQ(calls.size(), 1u);
    kept.Disconnect();
    kept.Disconnect();
    EXPECT_TRUE(moved.Empty());
    // Connects again, so that the event is destroyed while a live subscription still refers to it.
    kept = moved.Subscribe(&plain, &Plain::Hit);
  }
  kept.Disconnect();  // its event is gone: nothing to do, nothing touched
  SUCCEED();
}

TEST(EventTest, DisconnectingDuringARaiseLetsThatRaiseFinish) {
  std::vector<std::string> calls;
  TestEvent<> e;
  Plain plain{&calls, {}};
  Object token;
  // Captures by reference, so it finds the subscription assigned on the next line. The first raise
  // still calls plain from its snapshot; the second finds it gone, which makes one call in all.
  e.Subscribe(&token, [&] { plain.subscription.Disconnect(); });
  plain.subscription = e.Subscribe(&plain, &Plain::Hit);
  Source::Raise(e);
  Source::Raise(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"plain"}));
}

// Only the owner raises: everyone else sees the subscribing face.
template <class E>
concept OutsiderCanRaise = requires(E& e) { e.Raise(); };
template <class E>
concept OutsiderCanClear = requires(E& e) { e.Clear(); };
// Checked at compile time. Access rules count inside a requires expression, so a member that
// outsiders cannot reach makes the concept false instead of stopping the build.
static_assert(!OutsiderCanRaise<TestEvent<>>);
static_assert(!OutsiderCanClear<TestEvent<>>);
static_assert(!OutsiderCanRaise<EventSink<>>);
// Code that only subscribes can take an EventSink reference and be handed the event itself,
// without a cast.
static_assert(std::is_convertible_v<TestEvent<int>&, EventSink<int>&>);

}  // namespace
}  // namespace lv
