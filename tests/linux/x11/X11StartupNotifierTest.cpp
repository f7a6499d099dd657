/*
 * Tests the startup messages that X11StartupNotifier sends and the time that XcbServerClock reads,
 * each against an Xvfb server of its own. A StartupListener on a second connection collects the
 * client messages sent to the root window and joins their pieces into whole texts, which the tests
 * compare in order of arrival. The notifier is given a manually driven queue, so the thirty-second
 * limit is reached by advancing that queue, while the messages themselves still travel through the
 * real server and are waited for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QTest>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "X11StartupNotifier.h"
#include "XcbServerClock.h"
#include "XvfbServer.h"
#include "support/ManualClock.h"
#include "support/ManualMainQueue.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using ::testing::SizeIs;

constexpr int kWaitMilliseconds = 5000;

// A window manager's side of the protocol: it hears the messages on the root window and puts
// each together from its pieces.
class StartupListener {
  public:
    explicit StartupListener(const QString& display)
        : connection_(xcb_connect(display.toUtf8().constData(), nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // Startup messages are sent to the root window under the property-change mask, so
        // selecting it is what brings them here. The intern() calls that follow wait for replies,
        // and the server handles a connection's requests in order, so the selection is in force
        // once the constructor returns.
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        begin_ = intern("_NET_STARTUP_INFO_BEGIN");
        continuation_ = intern("_NET_STARTUP_INFO");
    }
    ~StartupListener() { xcb_disconnect(connection_); }

    // Waits for the COUNTth whole message.
    bool waitForMessages(std::size_t count) {
        // The count is a total since construction, because messages is never emptied: after two
        // startups and one failure a test waits for 3, not 1.
        return QTest::qWaitFor(
            [&] {
                takeEvents();
                return messages.size() >= count;
            },
            kWaitMilliseconds);
    }

    std::vector<std::string> messages;

  private:
    xcb_atom_t intern(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    void takeEvents() {
        xcb_flush(connection_);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            // The top bit of the type marks events made by another client's SendEvent, as these
            // are; without the mask they would not compare equal.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                take(*reinterpret_cast<xcb_client_message_event_t*>(event));
            }
            std::free(event);
        }
    }

    void take(const xcb_client_message_event_t& message) {
        if (message.type != begin_ && message.type != continuation_) {
            return;
        }
        // Pieces are gathered per sending window, so messages from different windows may
        // interleave without mixing.
        std::string& text = partial_[message.window];
        if (message.type == begin_) {
            text.clear();
        }
        // Each piece carries 20 bytes and a zero byte ends the text; what follows it is padding. A
        // text of 45 characters takes three pieces (20, 20, then 5 and the zero), and one of
        // exactly 40 also needs a third, for the zero alone.
        for (const std::uint8_t byte : message.data.data8) {
            if (byte == 0) {
                messages.push_back(text);
                partial_.erase(message.window);
                return;
            }
            text += static_cast<char>(byte);
        }
    }

    xcb_connection_t* connection_;
    xcb_atom_t begin_ = XCB_NONE;
    xcb_atom_t continuation_ = XCB_NONE;
    std::map<xcb_window_t, std::string> partial_;
};

class X11StartupNotifierTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(server_.start(), QString());
        // The listener comes before the notifier so that it is already listening when the first
        // message goes out.
        listener_ = std::make_unique<StartupListener>(server_.display());
        notifier_ = X11StartupNotifier::connect(queue_, server_.display().toStdString());
        ASSERT_NE(notifier_, nullptr);
    }

    test::XvfbServer server_;
    test::ManualClock clock_;
    test::ManualMainQueue queue_{clock_};
    std::unique_ptr<StartupListener> listener_;
    // Declared last and so destroyed first, while the queue and the server it was connected with
    // still exist.
    std::unique_ptr<X11StartupNotifier> notifier_;
};

TEST_F(X11StartupNotifierTest, AnnouncesEachStartupWithTheServerTimeInItsIdentifier) {
    const auto identifier = notifier_->beginStartup(
        {"Icon \"Browser\"", "/usr/bin/gtk3-icon-browser", "Gtk3-icon-browser",
         "/usr/share/applications/gtk3-icon-browser.desktop"});

    ASSERT_TRUE(identifier);
    // The time after _TIME must not start with 0, which rules out a zero timestamp.
    EXPECT_THAT(*identifier,
                MatchesRegex("quorelle-[0-9]+-.+-gtk3-icon-browser-1_TIME[1-9][0-9]*"));
    ASSERT_TRUE(listener_->waitForMessages(1));
    EXPECT_EQ(
        listener_->messages[0],
        "new: ID=\"" + *identifier +
            "\" NAME=\"Icon \\\"Browser\\\"\" SCREEN=\"0\" BIN=\"/usr/bin/gtk3-icon-browser\" "
            "WMCLASS=\"Gtk3-icon-browser\" "
            "APPLICATION_ID=\"/usr/share/applications/gtk3-icon-browser.desktop\"");
}

TEST_F(X11StartupNotifierTest, StartupEndsWhenTheProgramFailsOrAtTheLatestAfterThirtySeconds) {
    const auto failing = notifier_->beginStartup({"Broken", "broken", std::nullopt, ""});
    const auto slow = notifier_->beginStartup({"Slow", "slow", std::nullopt, ""});
    ASSERT_TRUE(failing && slow);
    EXPECT_NE(*failing, *slow);

    notifier_->startupFailed(*failing);
    // The two "new" messages come first, so the removal is the third, at index 2.
    ASSERT_TRUE(listener_->waitForMessages(3));
    EXPECT_EQ(listener_->messages[2], "remove: ID=\"" + *failing + "\"");

    // Stops just short of the limit to show that nothing ends early. The reported failure does not
    // cancel its timer, so two entries remain, and the failed startup is removed a second time
    // below: 3 + 2 = 5 messages.
    queue_.advance(X11StartupNotifier::kLongestStartup - MainQueue::Duration(0.001));
    EXPECT_EQ(queue_.scheduledCount(), 2U) << "both startups wait out their thirty seconds";
    queue_.advance(MainQueue::Duration(0.001));
    ASSERT_TRUE(listener_->waitForMessages(5));
    EXPECT_THAT(std::vector(listener_->messages.begin() + 3, listener_->messages.end()),
                ElementsAre("remove: ID=\"" + *failing + "\"", "remove: ID=\"" + *slow + "\""));
}

TEST(XcbServerClockTest, TellsTheServersTimeWhichNeverGoesBack) {
    test::XvfbServer server;
    ASSERT_EQ(server.start(), QString());
    const auto clock = XcbServerClock::connect(server.display().toStdString());
    ASSERT_NE(clock, nullptr);

    const std::uint32_t first = clock->now();
    const std::uint32_t second = clock->now();

    EXPECT_GT(first, 0u) << "0 would be CurrentTime, which says nothing";
    // Both readings may fall within the same millisecond, so equal times pass.
    EXPECT_GE(second, first);
    EXPECT_EQ(XcbServerClock::connect(std::string(":65000")), nullptr);
}

}  // namespace
}  // namespace quorelle
