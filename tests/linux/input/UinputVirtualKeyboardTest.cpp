/*
 * Checks what UinputVirtualKeyboard makes of paths that lead to no uinput device. Each case puts
 * something different at a temporary path, and the test asks both nodeOpens and create about it.
 * The two answers may differ: opening is necessary for a keyboard, but not sufficient.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "UinputVirtualKeyboard.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Nodes that are not the kernel's uinput; only a writable character device opens.
struct NodeCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool opens;
};

// GoogleTest finds this by its name and the parameter's namespace; otherwise it would print the
// struct as raw bytes.
void PrintTo(const NodeCase& node, std::ostream* out) {
    *out << node.name;
}

class UinputVirtualKeyboardTest : public ::testing::TestWithParam<NodeCase> {
  protected:
    // To be called once per test, since creating the symlink a second time would fail on the
    // existing path.
    fs::path node() {
        const fs::path path = folder_.path() / "uinput";
        GetParam().make(path);
        return path;
    }

  private:
    test::TemporaryDirectory folder_;
};

TEST_P(UinputVirtualKeyboardTest, OnlyACharacterDeviceOpensAndNoneOfThemMakesAKeyboard) {
    const fs::path path = node();
    EXPECT_EQ(UinputVirtualKeyboard::nodeOpens(path.string()), GetParam().opens);

    // Even /dev/null, which opens, must end in a failure that names the path, because it cannot
    // act as uinput.
    const VirtualKeyboardCreation creation = UinputVirtualKeyboard::create(path.string());
    EXPECT_EQ(creation.keyboard, nullptr);
    EXPECT_THAT(creation.failure, HasSubstr(path.string()));
    if (fs::is_regular_file(path)) {
        EXPECT_EQ(fs::file_size(path), 0u) << "a plain file must not get a device description";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, UinputVirtualKeyboardTest,
    ::testing::Values(
        NodeCase{"Missing", [](const fs::path&) {}, false},
        NodeCase{"Directory", [](const fs::path& path) { fs::create_directory(path); }, false},
        NodeCase{"PlainFile", [](const fs::path& path) { std::ofstream{path}; }, false},
        NodeCase{"OtherCharacterDevice",
                 [](const fs::path& path) { fs::create_symlink("/dev/null", path); }, true}),
    [](const ::testing::TestParamInfo<NodeCase>& param) { return param.param.name; });

}  // namespace
}  // namespace quorelle
