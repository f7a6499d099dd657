/*
 * Runs KdeKeyboardLayouts against a fake layout service on a private bus. The fixture opens two
 * connections, one for the fake and one for the helper, so calls cross the bus as they would
 * between two processes. A test starts the fake with a chosen index, or leaves it out, and then
 * lists, reads and selects layouts through the helper's side. Selections are checked in the fake's
 * own record and by reading the current layout back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <memory>

#include "FakeKeyboardLayouts.h"
#include "KdeKeyboardLayouts.h"
#include "PrivateBus.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const QList<FakeLayout> kLayouts{
    {"us", "", "English (US)"},
    {"de", "nodeadkeys", "German (no dead keys)"},
    {"fr", "", "French"},
};

// The session of a KDE user: one connection serves the keyboard layouts, another is the
// helper's.
class KdeSession : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString failure = bus_.start();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        helperBus_ = bus_.connect();
        serviceBus_ = bus_.connect();
        ASSERT_TRUE(helperBus_.isConnected() && serviceBus_.isConnected());
    }

    // service_ owns the fake, so the returned reference is valid until the next call or the end of
    // the test.
    FakeKeyboardLayouts& startService(uint current, bool hung = false) {
        service_ = std::make_unique<FakeKeyboardLayouts>(serviceBus_, kLayouts, current, hung);
        EXPECT_TRUE(service_->isServing());
        return *service_;
    }

    KdeKeyboardLayouts helperLayouts() const { return KdeKeyboardLayouts(helperBus_); }
    bool isAvailable() const { return KdeKeyboardLayouts::isAvailable(helperBus_); }

  private:
    PrivateBus bus_;
    // QDBusConnection has no default constructor, so both members start as unconnected
    // placeholders until SetUp assigns the real connections.
    QDBusConnection helperBus_{QString()};
    QDBusConnection serviceBus_{QString()};
    // Declared last and so destroyed first, while the bus and the connection it serves on still
    // exist.
    std::unique_ptr<FakeKeyboardLayouts> service_;
};

TEST_F(KdeSession, ListsTheLayoutsInOrderWithTheirVariants) {
    startService(0);
    ASSERT_TRUE(isAvailable());
    EXPECT_THAT(helperLayouts().selectableSourceIdentifiers(),
                ElementsAre("us", "de(nodeadkeys)", "fr"));
}

TEST_F(KdeSession, CurrentIsTheLayoutAtTheServicesIndex) {
    FakeKeyboardLayouts& service = startService(1);
    KdeKeyboardLayouts layouts = helperLayouts();
    EXPECT_EQ(layouts.currentSourceIdentifier(), "de(nodeadkeys)");
    // kLayouts has three entries, so index 3 is one past the last and names no layout.
    service.layouts().setCurrent(static_cast<uint>(kLayouts.size()));
    EXPECT_EQ(layouts.currentSourceIdentifier(), std::nullopt);
}

TEST_F(KdeSession, SelectingSetsTheLayoutsIndex) {
    FakeKeyboardLayouts& service = startService(0);
    KdeKeyboardLayouts layouts = helperLayouts();
    layouts.select("fr");
    layouts.select("de(nodeadkeys)");
    // The fake records indexes into kLayouts: "fr" is 2 and "de(nodeadkeys)" is 1.
    EXPECT_THAT(service.layouts().selections(), ElementsAre(2, 1));
    EXPECT_EQ(layouts.currentSourceIdentifier(), "de(nodeadkeys)");
}

// The identifier of a layout with a variant never matches its bare short name.
TEST_F(KdeSession, SelectingAnUnlistedLayoutChangesNothing) {
    FakeKeyboardLayouts& service = startService(0);
    KdeKeyboardLayouts layouts = helperLayouts();
    layouts.select("de");
    layouts.select("");
    EXPECT_THAT(service.layouts().selections(), IsEmpty());
    EXPECT_EQ(layouts.currentSourceIdentifier(), "us");
}

TEST_F(KdeSession, WithoutTheServiceThereAreNoLayouts) {
    ASSERT_FALSE(isAvailable());
    KdeKeyboardLayouts layouts = helperLayouts();
    EXPECT_THAT(layouts.selectableSourceIdentifiers(), IsEmpty());
    EXPECT_EQ(layouts.currentSourceIdentifier(), std::nullopt);
    // Nothing can be observed here; the call only has to return.
    layouts.select("us");
}

// Without a bound of its own a call would wait for D-Bus's default of 25 seconds.
TEST_F(KdeSession, AServiceThatNeverAnswersHoldsACallForAboutASecond) {
    startService(0, true);
    KdeKeyboardLayouts layouts = helperLayouts();
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_THAT(layouts.selectableSourceIdentifiers(), IsEmpty());
    EXPECT_EQ(layouts.currentSourceIdentifier(), std::nullopt);
    // The limit covers both calls: generous for a slow machine, yet below the 25 seconds that one
    // unbounded call would take.
    EXPECT_LT(elapsed.elapsed(), 10'000);
}

}  // namespace
}  // namespace quorelle::test
