/*
 * Checks who hears of a change to an Observable and for how long: a subscription that is destroyed
 * or reset stops its callback, and subscription and observable may go in either order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "quorelle/support/Observable.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;

// Setting 1 a second time is still reported, so equal values are not filtered out. Neither list
// contains the initial 0, because subscribing alone calls nothing.
TEST(ObservableTest, EveryChangeReachesLiveSubscribersOnly) {
    Observable<int> value(0);
    std::vector<int> first;
    std::vector<int> second;
    auto keep = value.subscribe([&](int v) { first.push_back(v); });
    {
        auto temporary = value.subscribe([&](int v) { second.push_back(v); });
        value.set(1);
    }
    value.set(1);
    EXPECT_THAT(first, ElementsAre(1, 1));
    EXPECT_THAT(second, ElementsAre(1));
    EXPECT_EQ(value.get(), 1);
}

TEST(ObservableTest, SubscriberMayUnsubscribeWhileBeingNotified) {
    Observable<int> value(0);
    int calls = 0;
    // Declared before subscribing because the callback refers to it and ends its own subscription
    // from inside the call. The count is raised before the reset, so the callback uses no capture
    // afterwards.
    std::optional<Observable<int>::Subscription> subscription;
    subscription = value.subscribe([&](int) {
        ++calls;
        subscription.reset();
    });
    value.set(1);
    value.set(2);
    EXPECT_EQ(calls, 1);
}

// The observer goes with its observable, and cancelling the subscription afterwards ends
// nothing of another observable's, even one whose subscriber has the same number.
TEST(ObservableTest, SubscriptionMayOutliveTheObservable) {
    auto capture = std::make_shared<int>(0);
    // The shared pointer is moved into the callback, which becomes its only owner. Expiry
    // therefore proves that the callback was destroyed.
    const std::weak_ptr<int> captured = capture;
    Observable<int>::Subscription subscription;
    {
        Observable<int> value(0);
        subscription = value.subscribe([capture = std::move(capture)](int) {});
    }
    EXPECT_TRUE(captured.expired());

    Observable<int> other(0);
    std::vector<int> seen;
    auto kept = other.subscribe([&](int v) { seen.push_back(v); });
    subscription.cancel();
    other.set(5);
    EXPECT_THAT(seen, ElementsAre(5));
}

}  // namespace
}  // namespace quorelle
