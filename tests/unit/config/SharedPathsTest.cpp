/*
 * Checks which folder is chosen for the shared Quorelle files and how the environment behind that
 * choice is read. The table tests hand a UserEnvironment straight to
 * SharedPaths::applicationSupportDirectory, so their results do not depend on the variables of the
 * test process. The ProcessEnvironment tests change the real variables before calling
 * UserEnvironment::current(), which is why SetUp saves the old values and TearDown restores them.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "quorelle/config/SharedPaths.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using std::filesystem::path;

struct LocationCase {
    const char* name;
    // Filled by position in the table: data home, home, runtime folder.
    UserEnvironment env;
    // std::nullopt means that none of the three values gives a usable location.
    std::optional<path> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a failing
// parameter.
void PrintTo(const LocationCase& c, std::ostream* out) {
    *out << c.name;
}

class SharedFolderLocation : public testing::TestWithParam<LocationCase> {};

TEST_P(SharedFolderLocation, FollowsTheFirstUsableLocation) {
    EXPECT_EQ(SharedPaths::applicationSupportDirectory(GetParam().env), GetParam().expected);
}

// An absent variable, as distinct from one set to an empty string; the table tries both for the
// data home.
const std::optional<std::string> kUnset;

// The order is data home, then home with .local/share, then the runtime folder, and a value that
// is not absolute is passed over. With {"data", "ann", "/run/user/1000"} the first two are
// relative, so the third decides. The case names become part of the test names and so must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    UserEnvironments, SharedFolderLocation,
    testing::Values(
        LocationCase{"dataHomeWinsOverHome",
                     {"/data", "/home/ann", "/run/user/1000"},
                     path("/data/Quorelle")},
        LocationCase{"dataHomeWithoutHome", {"/data", kUnset, kUnset}, path("/data/Quorelle")},
        LocationCase{"relativeDataHomeIsIgnored",
                     {"data", "/home/ann", kUnset},
                     path("/home/ann/.local/share/Quorelle")},
        LocationCase{"emptyDataHomeIsIgnored",
                     {"", "/home/ann", kUnset},
                     path("/home/ann/.local/share/Quorelle")},
        LocationCase{"unsetDataHomeUsesHome",
                     {kUnset, "/home/ann", "/run/user/1000"},
                     path("/home/ann/.local/share/Quorelle")},
        LocationCase{"noHomeUsesRuntimeFolder",
                     {kUnset, kUnset, "/run/user/1000"},
                     path("/run/user/1000/Quorelle")},
        LocationCase{"relativeHomeUsesRuntimeFolder",
                     {"data", "ann", "/run/user/1000"},
                     path("/run/user/1000/Quorelle")},
        LocationCase{"relativeRuntimeFolderIsNone", {kUnset, kUnset, "run"}, std::nullopt},
        LocationCase{"nothingKnownIsNone", {kUnset, kUnset, kUnset}, std::nullopt}),
    [](const testing::TestParamInfo<LocationCase>& param) { return param.param.name; });

TEST(SharedFolderLocationTest, ComputingTheLocationCreatesNothing) {
    test::TemporaryDirectory dataHome;
    const auto folder = SharedPaths::applicationSupportDirectory(
        {dataHome.path().string(), std::nullopt, std::nullopt});
    // Has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_EQ(folder, dataHome.path() / "Quorelle");
    EXPECT_FALSE(std::filesystem::exists(*folder));
}

// Sets the three variables for one test and puts the previous values back afterwards.
class ProcessEnvironment : public testing::Test {
  protected:
    // TearDown pairs these names with saved_ by index, so SetUp must save in this order.
    static constexpr const char* kNames[] = {"XDG_DATA_HOME", "HOME", "XDG_RUNTIME_DIR"};

    void SetUp() override {
        for (const char* name : kNames) {
            // The value is copied into a string because later setenv calls may invalidate the
            // pointer; null is kept as std::nullopt so that an unset variable is unset again
            // afterwards.
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            set(kNames[i], saved_[i]);
        }
    }

    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    // Needs an entry for the user running the tests, since the result is dereferenced.
    static std::string passwordDatabaseHome() { return ::getpwuid(::getuid())->pw_dir; }

  private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(ProcessEnvironment, ReadsTheVariablesAsTheyStand) {
    set("XDG_DATA_HOME", "relative");
    set("HOME", "/home/ann");
    set("XDG_RUNTIME_DIR", std::nullopt);

    const UserEnvironment env = UserEnvironment::current();

    // A relative value is passed on unchanged here; it is applicationSupportDirectory that ignores
    // it.
    EXPECT_EQ(env.xdgDataHome, "relative");
    EXPECT_EQ(env.home, "/home/ann");
    EXPECT_EQ(env.xdgRuntimeDir, std::nullopt);
}

// A relative HOME would put the folder wherever the program was started from; the password
// database still knows the real one.
TEST_F(ProcessEnvironment, UnsetEmptyOrRelativeHomeFallsBackToThePasswordDatabase) {
    for (const auto& home : {std::optional<std::string>(), std::optional<std::string>(""),
                             std::optional<std::string>("relative/path")}) {
        set("HOME", home);
        EXPECT_EQ(UserEnvironment::current().home, passwordDatabaseHome())
            << "HOME=" << home.value_or("(unset)");
    }
}

}  // namespace
}  // namespace quorelle
