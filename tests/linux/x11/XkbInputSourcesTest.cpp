/*
 * Checks XkbInputSources against a private Xvfb server whose layouts are set with setxkbmap. The
 * fixture connects before a test sets its layouts, so each expectation also depends on the object
 * seeing changes made after it connected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "SessionLayouts.h"
#include "XkbInputSources.h"
#include "XvfbServer.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;

class XkbInputSourcesTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(server_.start(), QString());
        sources_ = XkbInputSources::connect(server_.display().toStdString());
        ASSERT_NE(sources_, nullptr);
    }

    bool setLayouts(const QString& layouts, const QString& variants) {
        return test::setLayouts(server_.display(), layouts, variants);
    }

    test::XvfbServer server_;
    std::unique_ptr<XkbInputSources> sources_;
};

TEST_F(XkbInputSourcesTest, SelectingALayoutLocksItsGroup) {
    // The variants pair up with the layouts by position: the empty entry before the comma leaves
    // "us" plain, and the second makes "de" into "de(nodeadkeys)".
    ASSERT_TRUE(setLayouts("us,de", ",nodeadkeys"));
    EXPECT_THAT(sources_->selectableSourceIdentifiers(), ElementsAre("us", "de(nodeadkeys)"));
    EXPECT_EQ(sources_->currentSourceIdentifier(), "us");

    sources_->select("de(nodeadkeys)");
    EXPECT_EQ(sources_->currentSourceIdentifier(), "de(nodeadkeys)");

    sources_->select("fr");
    EXPECT_EQ(sources_->currentSourceIdentifier(), "de(nodeadkeys)") << "not a session layout";

    sources_->select("us");
    EXPECT_EQ(sources_->currentSourceIdentifier(), "us");
}

TEST_F(XkbInputSourcesTest, FollowsLayoutsChangedAfterConnecting) {
    ASSERT_TRUE(setLayouts("us,de", ",nodeadkeys"));
    sources_->select("de(nodeadkeys)");

    // The layout selected above is missing from the new list, so the old identifiers must be gone,
    // and selecting "fr" must reach the new first group.
    ASSERT_TRUE(setLayouts("fr,us", ""));
    EXPECT_THAT(sources_->selectableSourceIdentifiers(), ElementsAre("fr", "us"));

    sources_->select("fr");
    EXPECT_EQ(sources_->currentSourceIdentifier(), "fr");
}

TEST(XkbInputSourcesConnectTest, IsNullWithoutAnXServer) {
    EXPECT_EQ(XkbInputSources::connect(std::string(":65000")), nullptr);
}

}  // namespace
}  // namespace quorelle
