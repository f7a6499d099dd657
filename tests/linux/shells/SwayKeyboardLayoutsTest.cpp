/*
 * Tests SwayKeyboardLayouts against a scripted socket that speaks sway's IPC protocol from a
 * thread of its own in the test process. The thread takes one request per connection: it reads the
 * request, records it if it is a command, replies and hangs up. The tests look at the recorded
 * commands after the calls under test have returned. The destructor ends the thread before the
 * socket and its folder go away.
 */
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SwayKeyboardLayouts.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kGetInputs = 100;

// A scripted sway IPC socket: answers GET_INPUTS with `inputs` and records the commands it is
// sent. With `answers` false it takes requests and never replies.
class ScriptedSway {
  public:
    ScriptedSway(std::string inputs, bool answers) : inputs_(std::move(inputs)), answers_(answers) {
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path().c_str(), sizeof(address.sun_path) - 1);
        bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        server_ = std::thread([this] { serve(); });
    }
    ~ScriptedSway() {
        stopping_ = true;
        // On Linux this makes a blocked accept return an error, which ends serve. The descriptor
        // is closed only after the join, so its number cannot be reused while the thread still
        // uses it.
        shutdown(listener_, SHUT_RDWR);
        server_.join();
        close(listener_);
        for (const int client : held_) {
            close(client);
        }
    }

    std::string path() const { return (folder_.path() / "sway-ipc.sock").string(); }
    std::vector<std::string> commands() {
        std::lock_guard lock(mutex_);
        return commands_;
    }

  private:
    void serve() {
        for (;;) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            // Six bytes of "i3-ipc", then the payload length and the message type with four bytes
            // each, in the byte order of the machine.
            char header[14];
            if (recv(client, header, sizeof header, MSG_WAITALL) == sizeof header) {
                std::uint32_t length = 0;
                std::uint32_t type = 0;
                std::memcpy(&length, header + 6, 4);
                std::memcpy(&type, header + 10, 4);
                std::string payload(length, '\0');
                // A read of nothing would wait for the client's next bytes.
                if (length > 0) {
                    recv(client, payload.data(), length, MSG_WAITALL);
                }
                // Recorded before the reply goes out, so a client that has its reply finds its
                // command in commands().
                if (type == kRunCommand) {
                    std::lock_guard lock(mutex_);
                    commands_.push_back(payload);
                }
                if (answers_) {
                    reply(client, type, type == kGetInputs ? inputs_ : "[{\"success\":true}]");
                }
            }
            if (answers_) {
                close(client);
            } else {
                // Left open, since a close would tell the client at once that no reply is coming,
                // and its time limit would not be tried.
                held_.push_back(client);
            }
            if (stopping_) {
                return;
            }
        }
    }

    static void reply(int client, std::uint32_t type, const std::string& payload) {
        std::string message = "i3-ipc";
        const auto length = static_cast<std::uint32_t>(payload.size());
        message.append(reinterpret_cast<const char*>(&length), 4);
        message.append(reinterpret_cast<const char*>(&type), 4);
        message += payload;
        // Without MSG_NOSIGNAL a client that has already hung up would end the test program with
        // SIGPIPE.
        send(client, message.data(), message.size(), MSG_NOSIGNAL);
    }

    test::TemporaryDirectory folder_;
    std::string inputs_;
    bool answers_;
    int listener_ = -1;
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::vector<std::string> commands_;
    std::vector<int> held_;
    std::thread server_;
};

// The pointer comes first and has no layouts, so it must be skipped; index 1 makes "German" the
// active layout.
constexpr const char* kTwoLayouts = R"json([
  {"identifier": "0:0:pointer", "type": "pointer"},
  {"identifier": "1:1:keyboard", "type": "keyboard",
   "xkb_layout_names": ["English (US)", "German"], "xkb_active_layout_index": 1}
])json";

TEST(SwayKeyboardLayoutsTest, ReadsTheFirstKeyboardsLayoutsAndSwitchesEveryKeyboard) {
    ScriptedSway sway(kTwoLayouts, true);
    SwayKeyboardLayouts layouts(sway.path());

    EXPECT_THAT(layouts.selectableSourceIdentifiers(), ElementsAre("English (US)", "German"));
    EXPECT_EQ(layouts.currentSourceIdentifier(), "German");
    layouts.select("English (US)");
    // Not among the layouts, so no command may be sent; the one recorded below comes from "English
    // (US)", which has index 0.
    layouts.select("French");

    EXPECT_THAT(sway.commands(), ElementsAre("input type:keyboard xkb_switch_layout 0"));
}

TEST(SwayKeyboardLayoutsTest, NoKeyboardOrABrokenAnswerReadsAsNoLayouts) {
    for (const char* inputs : {"[]", "not json", R"([{"type": "keyboard"}])"}) {
        ScriptedSway sway(inputs, true);
        SwayKeyboardLayouts layouts(sway.path());
        EXPECT_THAT(layouts.selectableSourceIdentifiers(), IsEmpty()) << inputs;
        EXPECT_EQ(layouts.currentSourceIdentifier(), std::nullopt) << inputs;
    }
}

TEST(SwayKeyboardLayoutsTest, ASwayThatDoesNotAnswerIsGivenUpAfterTheTimeLimit) {
    ScriptedSway sway(kTwoLayouts, false);
    SwayKeyboardLayouts layouts(sway.path());

    // No duration is checked; without a time limit this call would not return and the test would
    // hang.
    EXPECT_THAT(layouts.selectableSourceIdentifiers(), IsEmpty());
    EXPECT_THAT(SwayKeyboardLayouts("/nonexistent/sway.sock").selectableSourceIdentifiers(),
                IsEmpty());
}

}  // namespace
}  // namespace quorelle
