// Saving killed at random moments, on the real file system: a child process saves two full
// documents in turn, as fast as it can, until it is killed with SIGKILL. Whatever the moment,
// the document on disk must be one of the complete documents, and the leftovers of the killed
// save must not pile up or stop a later save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "quorelle/config/ConfigurationStore.h"
#include "support/ReadFile.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using test::readFile;

namespace fs = std::filesystem;

constexpr int kKills = 300;
// A slow disk, a sanitizer build or a busy machine makes each kill dearer; the test stops at
// this budget, but never before kMinimumKills.
constexpr auto kTimeBudget = std::chrono::seconds(20);
constexpr int kMinimumKills = 100;
// A child is killed within one of its first this many saves, at a random moment of up to one
// save's time, so that kills land in every step of a save: before the temporary file exists,
// while it is written or synced, around the rename, in the next one.
constexpr int kSavesBeforeTheKill = 3;

// On a real disk a save takes as long as its two syncs, from well under a millisecond to tens;
// the median of five saves.
std::chrono::microseconds typicalSaveTime(ConfigurationStore& store) {
    std::vector<std::chrono::microseconds> times;
    for (int save = 0; save < 5; ++save) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(store.save());
        times.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start));
    }
    std::nth_element(times.begin(), times.begin() + 2, times.end());
    return times[2];
}

int countOtherEntries(const fs::path& folder, const fs::path& document) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += entry.path().filename() != document.filename() ? 1 : 0;
    }
    return count;
}

// Every slot filled and the tuning changed, so that the documents differ throughout and a
// torn write could not pass for either of them.
AppConfiguration fullDocument(const std::string& flavour, double tuning) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    configuration.recognizer = {tuning, tuning + 0.1, tuning / 2, tuning / 3, tuning / 10};
    for (CornerAssignment& assignment : configuration.assignments) {
        const std::string corner(rawValue(assignment.corner));
        assignment.doubleTap = AssignedAction::make(
            ActionKind::openURL("https://example.test/" + flavour + "/" + corner));
        assignment.tripleTap = AssignedAction::make(
            ActionKind::textSnippet(flavour + " snippet for " + corner + std::string(400, '.')));
    }
    return configuration;
}

// Never returns: saves `first` and `second` in turn until killed, telling `progressPipe` when it
// starts and after every save.
[[noreturn]] void saveForever(const fs::path& file, const AppConfiguration& first,
                              const AppConfiguration& second, int progressPipe) {
    ConfigurationStore store(file);
    const char started = 's';
    (void)::write(progressPipe, &started, 1);
    for (bool useFirst = true;; useFirst = !useFirst) {
        store.setConfiguration(useFirst ? first : second);
        store.save();
        const char saved = 'd';
        (void)::write(progressPipe, &saved, 1);
    }
}

class ConfigurationSaveCrashTest : public testing::Test {
  protected:
    // Starts a child that saves in a loop and kills it `into` its save after `completedSaves`.
    // Counting the child's own saves keeps the kills spread over the steps of a save however
    // slow the child is (a sanitizer, a busy machine) compared with the parent's measure.
    void killSaverDuringSave(int completedSaves, std::chrono::microseconds into) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(progress[0]);
            saveForever(file, first, second, progress[1]);
        }
        ::close(progress[1]);
        for (int report = 0; report <= completedSaves; ++report) {
            char byte = 0;
            ASSERT_EQ(::read(progress[0], &byte, 1), 1);
        }
        std::this_thread::sleep_for(into);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Open until the child is gone: its next report would otherwise end it by SIGPIPE.
        ::close(progress[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    test::TemporaryDirectory folder;
    fs::path file = folder.path() / "configuration.json";
    AppConfiguration first = fullDocument("first", 0.31);
    AppConfiguration second = fullDocument("second", 0.37);
    AppConfiguration original = fullDocument("original", 0.43);
};

TEST_F(ConfigurationSaveCrashTest, KilledSavesLeaveACompleteDocumentAndNoLastingLeftovers) {
    const std::string encodedFirst = encodeConfiguration(first);
    const std::string encodedSecond = encodeConfiguration(second);
    const std::string encodedOriginal = encodeConfiguration(original);
    ConfigurationStore parentStore(file);
    parentStore.setConfiguration(original);
    const auto saveTime = typicalSaveTime(parentStore);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> completedSaves(0, kSavesBeforeTheKill - 1);
    std::uniform_int_distribution<std::int64_t> into(0, saveTime.count());
    int killsSurvived = 0;
    int killsLeavingATemporaryFile = 0;
    int killsFindingFirst = 0;
    int killsFindingSecond = 0;
    const auto budgetEnd = std::chrono::steady_clock::now() + kTimeBudget;
    for (int kill = 0; kill < kKills; ++kill) {
        if (kill >= kMinimumKills && std::chrono::steady_clock::now() > budgetEnd) {
            break;
        }
        SCOPED_TRACE("kill " + std::to_string(kill));
        ASSERT_NO_FATAL_FAILURE(
            killSaverDuringSave(completedSaves(random), std::chrono::microseconds(into(random))));

        const std::string found = readFile(file);
        ASSERT_TRUE(found == encodedFirst || found == encodedSecond || found == encodedOriginal)
            << "a document that is neither the old nor a new one:\n"
            << found;
        ASSERT_TRUE(std::holds_alternative<AppConfiguration>(loadConfigurationFile(file)));
        // Each save first removes what a killed one left, so at most the last kill's file is
        // there.
        const int leftovers = countOtherEntries(folder.path(), file);
        ASSERT_LE(leftovers, 1) << "temporary files of killed saves pile up";
        killsLeavingATemporaryFile += leftovers;
        killsFindingFirst += found == encodedFirst ? 1 : 0;
        killsFindingSecond += found == encodedSecond ? 1 : 0;
        ++killsSurvived;
    }
    EXPECT_FALSE(parentStore.save());

    EXPECT_EQ(readFile(file), encodedOriginal) << "a save after the kills did not succeed";
    EXPECT_EQ(countOtherEntries(folder.path(), file), 0)
        << "a save after the kills left a killed save's temporary file";
    // Unless kills interrupted saves and followed both documents, they did not land where they
    // should and the test proved little.
    EXPECT_GT(killsLeavingATemporaryFile, 0);
    EXPECT_GT(killsFindingFirst, 0);
    EXPECT_GT(killsFindingSecond, 0);
    std::cout << "[ figures  ] kills survived " << killsSurvived << " (one save took "
              << saveTime.count() << " us); kills that left a temporary "
              << "file " << killsLeavingATemporaryFile << "; kills finding the first document "
              << killsFindingFirst << ", the second " << killsFindingSecond << "\n";
}

}  // namespace
}  // namespace quorelle
