/*
 * Table test of wasLaunchedAsLoginItem, which looks for the exact argument "--login-item" at any
 * place after the program's name.
 */
#include <gtest/gtest.h>

#include "LaunchContext.h"

namespace quorelle {
namespace {

struct LaunchCase {
    QStringList arguments;
    bool launchedAsLoginItem;
};

TEST(LaunchContextTest, OnlyTheAutostartArgumentMeansLaunchedAtLogin) {
    const LaunchCase cases[] = {
        {{"/usr/bin/quorelle"}, false},
        {{"/usr/bin/quorelle", "--login-item"}, true},
        {{"/usr/bin/quorelle", "--verbose", "--login-item"}, true},
        {{"/usr/bin/quorelle", "--login-item=yes"}, false},
        {{"/usr/bin/quorelle", "--login-items"}, false},
        {{"--login-item"}, false},  // the program's own name
        {{}, false},
    };
    // "--login-item=yes" and "--login-items" both begin with the flag, so a prefix match would
    // wrongly accept them.
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(wasLaunchedAsLoginItem(c.arguments), c.launchedAsLoginItem);
    }
}

}  // namespace
}  // namespace quorelle
