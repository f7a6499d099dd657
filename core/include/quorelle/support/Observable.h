/*
 * Holds one value and calls every subscribed callback after each set(), even when the new value
 * equals the old one. Callbacks live in a map that the Observable owns and each Subscription
 * refers to only weakly, so a handle may outlive its Observable and then cancels nothing.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace quorelle {

// A value whose every change is announced to its subscribers, in subscription order. A
// subscription ends when the returned handle is destroyed.
template <typename Value>
class Observable {
  public:
    using Observer = std::function<void(const Value&)>;

    class Subscription {
      public:
        Subscription() = default;
        Subscription(std::weak_ptr<std::map<int, Observer>> observers, int key)
            : observers_(std::move(observers)), key_(key) {}
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept {
            // Ends the subscription held so far before taking over the other one. The exchange
            // leaves the source without a map, so its destructor cannot erase the entry that now
            // belongs here.
            cancel();
            observers_ = std::exchange(other.observers_, {});
            key_ = other.key_;
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { cancel(); }

        void cancel() {
            if (auto observers = observers_.lock()) {
                observers->erase(key_);
            }
            observers_.reset();
        }

      private:
        std::weak_ptr<std::map<int, Observer>> observers_;
        int key_ = 0;
    };

    explicit Observable(Value initial) : value_(std::move(initial)) {}

    const Value& get() const { return value_; }

    void set(Value value) {
        value_ = std::move(value);
        // Iterating the copy means a callback removed during this round is still called in it, and
        // one added waits for the next set().
        auto observers = *observers_;  // an observer may unsubscribe while being notified
        for (const auto& [key, observer] : observers) {
            observer(value_);
        }
    }

    [[nodiscard]] Subscription subscribe(Observer observer) {
        const int key = nextKey_++;
        observers_->emplace(key, std::move(observer));
        return Subscription(observers_, key);
    }

  private:
    Value value_;
    std::shared_ptr<std::map<int, Observer>> observers_ =
        std::make_shared<std::map<int, Observer>>();
    // Keys only grow, and the map iterates by key, which gives subscription order.
    int nextKey_ = 0;
};

}  // namespace quorelle
