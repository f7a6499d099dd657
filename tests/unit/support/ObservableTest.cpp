/*
 * Checks that an Observable notifies its subscribers on set, and that a Subscription ends the
 * delivery when it is destroyed, even from inside a callback or after the Observable itself is
 * gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "quorelle/support/Observable.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;

TEST(ObservableTest, EveryChangeReachesLiveSubscribersOnly) {
    Observable<int> value(0);
    std::vector<int> first;
    std::vector<int> second;
    auto keep = value.subscribe([&](int v) { first.push_back(v); });
    {
        auto temporary = value.subscribe([&](int v) { second.push_back(v); });
        value.set(1);
    }
    // Setting the value it already has still notifies, hence the second 1 in first. The initial 0
    // was not delivered on subscribing.
    value.set(1);
    EXPECT_THAT(first, ElementsAre(1, 1));
    EXPECT_THAT(second, ElementsAre(1));
    EXPECT_EQ(value.get(), 1);
}

TEST(ObservableTest, SubscriberMayUnsubscribeWhileBeingNotified) {
    Observable<int> value(0);
    int calls = 0;
    // The optional lets the callback destroy its own subscription while set is still delivering.
    std::optional<Observable<int>::Subscription> subscription;
    subscription = value.subscribe([&](int) {
        ++calls;
        subscription.reset();
    });
    value.set(1);
    value.set(2);
    EXPECT_EQ(calls, 1);
}

TEST(ObservableTest, SubscriptionMayOutliveTheObservable) {
    Observable<int>::Subscription subscription;
    {
        Observable<int> value(0);
        subscription = value.subscribe([](int) {});
    }
    // Both this call and the later destructor must cope with the Observable being destroyed
    // already.
    subscription.cancel();
}

}  // namespace
}  // namespace quorelle
