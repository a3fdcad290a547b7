// Event semantics: snapshot at raise, subscription order, changes during a raise take
// effect from the next one, delegate-like equality.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace lv {
namespace {

struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  void Hit() { calls->push_back(name); }
  void Other() { calls->push_back(name + "'"); }
  void Value(int v) { calls->push_back(name + std::to_string(v)); }
};

std::vector<std::string>* g_free = nullptr;
void FreeHandler() { g_free->push_back("free"); }

TEST(EventTest, RaisesInSubscriptionOrderAndNothingWithoutSubscribers) {
  Event<> empty;
  empty.Raise();  // nothing to call, nothing happens
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  Event<> e;
  e.Subscribe(&b, &Listener::Hit);
  e.Subscribe(&a, &Listener::Hit);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

TEST(EventTest, ArgumentsReachEveryHandler) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  Event<int> e;
  e.Subscribe(&a, &Listener::Value);
  e.Subscribe(&a, &Listener::Value);
  e.Raise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "a7"}));
}

TEST(EventTest, HandlersCompareLikeDelegates) {
  std::vector<std::string> calls;
  g_free = &calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  Event<> e;
  e.Subscribe(&a, &Listener::Hit);
  e.Subscribe(&a, &Listener::Other);
  e.Subscribe(&b, &Listener::Hit);
  e.Subscribe(&FreeHandler);
  int token = 0;
  e.Subscribe(&token, [&] { calls.push_back("lambda"); });

  e.Unsubscribe(&b, &Listener::Other);  // not subscribed: nothing happens
  EXPECT_EQ(e.Count(), 5);
  e.Unsubscribe(&a, &Listener::Hit);    // same object, other method stays
  e.Unsubscribe(&FreeHandler);
  e.Unsubscribe(&token);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a'", "b"}));
}

TEST(EventTest, SubscribingTwiceAddsTwiceAndUnsubscribeRemovesTheLastOne) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  Event<> e;
  e.Subscribe(&a, &Listener::Hit);
  e.Subscribe(&b, &Listener::Hit);
  e.Subscribe(&a, &Listener::Hit);
  e.Unsubscribe(&a, &Listener::Hit);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

// A handler that changes the subscription list while the event is being raised.
struct Mutator {
  Event<>* event;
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
  void RemoveSelf() {
    calls->push_back("self");
    event->Unsubscribe(this, &Mutator::RemoveSelf);
  }
};

TEST(EventTest, HandlerAddedDuringARaiseIsCalledFromTheNextRaise) {
  std::vector<std::string> calls;
  Listener late{&calls, "late"};
  Event<> e;
  Mutator m{&e, &calls, &late, true};
  e.Subscribe(&m, &Mutator::Run);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"mutator"}));
  calls.clear();
  e.Unsubscribe(&m, &Mutator::Run);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(EventTest, HandlerRemovedDuringARaiseIsStillCalledByThatRaiseOnly) {
  std::vector<std::string> calls;
  Listener victim{&calls, "victim"};
  Event<> e;
  Mutator m{&e, &calls, &victim, false};
  e.Subscribe(&m, &Mutator::Run);
  e.Subscribe(&victim, &Listener::Hit);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"mutator", "victim"}));
  calls.clear();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"mutator"}));
}

TEST(EventTest, HandlerMayRemoveItselfAndANestedRaiseKeepsItsOwnSnapshot) {
  std::vector<std::string> calls;
  Event<> e;
  Mutator m{&e, &calls, nullptr, false};
  e.Subscribe(&m, &Mutator::RemoveSelf);
  int token = 0;
  int depth = 0;
  e.Subscribe(&token, [&] {
    calls.push_back("outer");
    if (depth++ == 0) e.Raise();  // the nested raise no longer sees the removed handler
  });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "outer", "outer"}));
  EXPECT_EQ(e.Count(), 1);
}

TEST(EventTest, ClearDuringARaiseLetsThatRaiseFinish) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  Event<> e;
  int token = 0;
  e.Subscribe(&token, [&] { e.Clear(); });
  e.Subscribe(&a, &Listener::Hit);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(e.Empty());
}

}  // namespace
}  // namespace lv
