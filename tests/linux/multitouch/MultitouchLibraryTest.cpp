/*
 * Loads the built multitouch library at run time and checks it through its exported symbols. The
 * fixture opens a handle for each test, the tests look functions up by name through it, and it is
 * closed afterwards.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "quorelle/monitor/MultitouchFramework.h"

namespace quorelle::multitouch::test {
namespace {

// The built library, loaded the way the monitor loads it.
class MultitouchLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        handle_ = dlopen(QUORELLE_MULTITOUCH_LIBRARY, RTLD_NOW);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override {
        // Google Test runs TearDown even after a fatal assertion in SetUp, so the handle can still
        // be null here.
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }

    // The cast is unchecked: Function must match the symbol's real signature. An unknown name
    // gives null.
    template <typename Function>
    Function function(const char* name) const {
        return reinterpret_cast<Function>(dlsym(handle_, name));
    }

    void* handle_ = nullptr;
};

TEST_F(MultitouchLibraryTest, ExportsTheFourFunctionsOfTheInterface) {
    EXPECT_NE(function<MTDeviceCreateListFunction>("MTDeviceCreateList"), nullptr);
    EXPECT_NE(function<MTRegisterContactFrameCallbackFunction>("MTRegisterContactFrameCallback"),
              nullptr);
    EXPECT_NE(function<MTDeviceStartFunction>("MTDeviceStart"), nullptr);
    EXPECT_NE(function<MTDeviceStopFunction>("MTDeviceStop"), nullptr);
}

TEST_F(MultitouchLibraryTest, ListsNoDevicesOnAMachineWithoutTouchpads) {
    if (std::filesystem::exists("/dev/input")) {
        GTEST_SKIP() << "this machine has input devices";
    }
    const auto createList = function<MTDeviceCreateListFunction>("MTDeviceCreateList");
    ASSERT_NE(createList, nullptr);

    MTDeviceArray* list = createList();

    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count, 0);
    // The list is released through its own function pointer, before TearDown closes the library.
    list->release(list);
}

}  // namespace
}  // namespace quorelle::multitouch::test
