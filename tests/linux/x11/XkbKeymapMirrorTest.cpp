#include <xcb/xcb.h>
#include <xcb/xinput.h>
// The XKB protocol header names a structure member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SessionLayouts.h"
#include "XcbConnection.h"
#include "XcbReply.h"
#include "XkbKeymapMirror.h"
#include "XkbRulesNamesProperty.h"
#include "XvfbServer.h"
#include "support/RecordingLogger.h"

namespace quorelle {
namespace {

using ::testing::IsEmpty;

// Xvfb has no keyboards to plug in; a new master device brings a new keyboard of its own (its
// XTEST keyboard), which gets the server's default keymap as a plugged-in keyboard does, and
// which setxkbmap on the core keyboard does not reach.
constexpr const char* kMaster = "Quorelle test";
constexpr const char* kKeyboard = "Quorelle test XTEST keyboard";

class XkbKeymapMirrorTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(server_.start(), QString());
        int screen = 0;
        connection_ = connectToDisplay(server_.display().toStdString(), screen);
        ASSERT_TRUE(connection_ && usesKeyboardExtension(connection_.get()));
        const auto version = ownReply(xcb_input_xi_query_version_reply(
            connection_.get(), xcb_input_xi_query_version(connection_.get(), 2, 0), nullptr));
        ASSERT_TRUE(version);
    }

    std::unique_ptr<XkbKeymapMirror> connectMirror() {
        return XkbKeymapMirror::connect(kKeyboard, logger_, server_.display().toStdString());
    }

    bool setLayouts(const QString& layouts) { return test::setLayouts(server_.display(), layouts); }

    // The new keyboard's device id, once the server has it. `rulesNamesWritten`, when given, is
    // written into _XKB_RULES_NAMES just before, in the same flush, as the server writes what it
    // sets a keyboard up with (it does so for keyboards its input drivers bring, not for this
    // one).
    std::optional<std::uint16_t> addKeyboard(
        const std::optional<std::string>& rulesNamesWritten = std::nullopt) {
        if (rulesNamesWritten) {
            rulesNames().write(connection_.get(), *rulesNamesWritten);
        }
        const std::size_t nameLength = std::strlen(kMaster);
        std::vector<std::uint8_t> change(sizeof(xcb_input_add_master_t) + (nameLength + 3) / 4 * 4);
        const xcb_input_add_master_t head{XCB_INPUT_HIERARCHY_CHANGE_TYPE_ADD_MASTER,
                                          static_cast<std::uint16_t>(change.size() / 4),
                                          static_cast<std::uint16_t>(nameLength), 1, 1};
        std::memcpy(change.data(), &head, sizeof head);
        std::memcpy(change.data() + sizeof head, kMaster, nameLength);
        const auto error = ownReply(xcb_request_check(
            connection_.get(),
            xcb_input_xi_change_hierarchy_checked(
                connection_.get(), 1,
                reinterpret_cast<const xcb_input_hierarchy_change_t*>(change.data()))));
        return error ? std::nullopt : deviceNamed(kKeyboard);
    }

    std::optional<std::uint16_t> deviceNamed(const std::string& name) {
        const auto reply = ownReply(xcb_input_xi_query_device_reply(
            connection_.get(), xcb_input_xi_query_device(connection_.get(), XCB_INPUT_DEVICE_ALL),
            nullptr));
        for (auto info = xcb_input_xi_query_device_infos_iterator(reply.get()); info.rem > 0;
             xcb_input_xi_device_info_next(&info)) {
            if (std::string(xcb_input_xi_device_info_name(info.data),
                            xcb_input_xi_device_info_name_length(info.data)) == name) {
                return info.data->deviceid;
            }
        }
        return std::nullopt;
    }

    XkbRulesNamesProperty rulesNames() {
        return *XkbRulesNamesProperty::find(connection_.get(), 0);
    }

    std::optional<std::string> layoutsRecorded() {
        const std::optional<std::string> names = rulesNames().read(connection_.get());
        if (!names) {
            return std::nullopt;
        }
        // rules, model, layouts, …
        const std::size_t layouts = names->find('\0', names->find('\0') + 1) + 1;
        return names->substr(layouts, names->find('\0', layouts) - layouts);
    }

    // The layouts (XKB groups) of a device's keymap, as a client reads them.
    int layoutCount(std::uint16_t deviceSpec) {
        const auto controls = ownReply(xcb_xkb_get_controls_reply(
            connection_.get(), xcb_xkb_get_controls(connection_.get(), deviceSpec), nullptr));
        return controls ? controls->numGroups : -1;
    }

    // The keymap of a device (none: the core keyboard's) as xkbcomp writes it out, but for its
    // geometry, the drawing of the keyboard, which stays each device's own.
    std::string keymapText(std::optional<std::uint16_t> device = std::nullopt) {
        QProcess xkbcomp;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), server_.display());
        xkbcomp.setProcessEnvironment(environment);
        QStringList arguments{"-xkb", server_.display(), "-"};
        if (device) {
            arguments.prepend(QString::number(*device));
            arguments.prepend("-i");
        }
        xkbcomp.start(QStringLiteral("xkbcomp"), arguments);
        if (!xkbcomp.waitForFinished() || xkbcomp.exitCode() != 0) {
            return "xkbcomp failed";
        }
        const QString text = QString::fromUtf8(xkbcomp.readAllStandardOutput());
        return text.left(text.indexOf(QStringLiteral("xkb_geometry"))).toStdString();
    }

    // The mirror hears of each change on its own connection, through the event loop.
    static bool deliveredUntil(const std::function<bool()>& done) {
        return QTest::qWaitFor(done, 5000);
    }

    test::XvfbServer server_;
    XcbConnection connection_;
    test::RecordingLogger logger_;
};

TEST_F(XkbKeymapMirrorTest, AKeyboardThatAppearsGetsTheSessionsLayoutsAndKeepsThem) {
    ASSERT_TRUE(setLayouts("us,de"));
    const auto mirror = connectMirror();
    ASSERT_NE(mirror, nullptr);

    const auto keyboard = addKeyboard();
    ASSERT_TRUE(keyboard);
    EXPECT_TRUE(deliveredUntil([&] { return layoutCount(*keyboard) == 2; }))
        << layoutCount(*keyboard) << " layouts";
    EXPECT_EQ(keymapText(keyboard), keymapText());

    ASSERT_TRUE(setLayouts("us,de,fr"));
    EXPECT_TRUE(deliveredUntil([&] { return layoutCount(*keyboard) == 3; }))
        << layoutCount(*keyboard) << " layouts";
    EXPECT_EQ(keymapText(keyboard), keymapText());
    EXPECT_THAT(logger_.messages(), IsEmpty());
}

// The server's record of a new keyboard's set-up replaced the session's: the layout switch
// found one layout, and a later setxkbmap (an option, say) would have started from it.
TEST_F(XkbKeymapMirrorTest, TheSessionsRecordOfItsLayoutsOutlivesAKeyboardThatAppears) {
    ASSERT_TRUE(setLayouts("us,de"));
    const auto mirror = connectMirror();
    ASSERT_NE(mirror, nullptr);

    const auto keyboard = addKeyboard(std::string("evdev\0pc105\0us\0\0", 16));
    ASSERT_TRUE(keyboard);
    EXPECT_TRUE(deliveredUntil([&] { return layoutsRecorded() == "us,de"; }))
        << layoutsRecorded().value_or("none");

    ASSERT_TRUE(setLayouts("us,fr"));
    EXPECT_TRUE(deliveredUntil([&] { return keymapText(keyboard) == keymapText(); }));
    EXPECT_EQ(layoutsRecorded(), "us,fr") << "the person's own change stays";
}

TEST_F(XkbKeymapMirrorTest, AKeyboardThatIsThereGetsTheSessionsLayoutsAtOnce) {
    ASSERT_TRUE(setLayouts("us,de"));
    const auto keyboard = addKeyboard();
    ASSERT_TRUE(keyboard);
    ASSERT_EQ(layoutCount(*keyboard), 1) << "the server's default keymap";

    const auto mirror = connectMirror();

    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(layoutCount(*keyboard), 2);
    EXPECT_EQ(keymapText(keyboard), keymapText());
}

TEST(XkbKeymapMirrorConnectTest, IsNullWithoutAnXServer) {
    test::RecordingLogger logger;
    EXPECT_EQ(XkbKeymapMirror::connect(kKeyboard, logger, std::string(":65000")), nullptr);
}

}  // namespace
}  // namespace quorelle
