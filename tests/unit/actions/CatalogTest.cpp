/*
 * Checks the lists of applications and shortcuts offered for choosing, and the text ordering that
 * sorts them. Applications are merged from several sources with later ones taking precedence, then
 * the web browser is put on top of the result. Shortcut names come from the output of a
 * command-line tool, which is cleaned up or, on failure, discarded as a whole. Both lists are
 * expected in natural order, which the last tests check pair by pair.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DispatcherFixture.h"
#include "quorelle/actions/TextOrdering.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InstalledAppCatalogTest : public ::testing::Test {
  protected:
    // Builds a new catalog on each call, so a test can change the sources between two loads and
    // see the effect.
    std::vector<InstalledApplication> load() {
        return InstalledAppCatalog(sources).loadApplications();
    }

    FakeApplicationSources sources;
};

TEST_F(InstalledAppCatalogTest, LaterSourceWinsForTheSameIdentifier) {
    // The outer list holds the sources in rising precedence, the inner lists their entries. Name
    // and location both come from the later entry.
    sources.sources = {{{"Editor", "org.example.Editor", "/usr/share/applications/editor.desktop"}},
                       {{"My Editor", "org.example.Editor", "/home/ada/.local/editor.desktop"}}};

    EXPECT_THAT(load(), ElementsAre(InstalledApplication{"My Editor", "org.example.Editor",
                                                         "/home/ada/.local/editor.desktop"}));
}

TEST_F(InstalledAppCatalogTest, EntriesWithoutIdentifierAreKeptApartByLocation) {
    const InstalledApplication first{"Tool", std::nullopt, "/opt/a/Tool.app"};
    const InstalledApplication second{"Tool", std::nullopt, "/opt/b/Tool.app"};
    // The first tool appears in both sources and is listed once, as its location is the same. The
    // second shares only the name and stays a separate entry.
    sources.sources = {{first}, {second, first}};

    const auto applications = load();

    ASSERT_EQ(applications.size(), 2u);
    // Equal names leave the order of the two open, so none is demanded.
    EXPECT_THAT(applications, ::testing::UnorderedElementsAre(first, second));
}

TEST_F(InstalledAppCatalogTest, WebBrowserIsAddedOrReplacesTheScannedEntry) {
    sources.browser = InstalledApplication{"Browser", "org.example.Browser", "/default/browser"};
    EXPECT_THAT(load(), ElementsAre(*sources.browser));

    // The scanned entry has the same identifier, and the browser's name and location replace it
    // instead of adding a second entry.
    sources.sources = {{{"Old Browser", "org.example.Browser", "/scanned/browser"}}};
    EXPECT_THAT(load(), ElementsAre(*sources.browser));
}

// As a person reads them: letter case ignored, numbers by their value.
TEST_F(InstalledAppCatalogTest, SortsByNameInNaturalOrder) {
    // "browser 65" has to come before "Browser 161" because 65 is less than 161; comparing
    // character by character would put the 1 before the 6.
    sources.sources = {{{"zed", "c", "/c"}, {"Alpha", "b", "/b"}, {"Browser 161", "d", "/d"}},
                       {{"beta", "a", "/a"}, {"browser 65", "e", "/e"}}};

    std::vector<std::string> names;
    for (const auto& application : load()) {
        names.push_back(application.name);
    }
    EXPECT_THAT(names, ElementsAre("Alpha", "beta", "browser 65", "Browser 161", "zed"));
}

class AppleShortcutCatalogTest : public ::testing::Test {
  protected:
    std::vector<std::string> loadNames() {
        std::vector<std::string> names;
        for (const AppleShortcut& shortcut : catalog.loadShortcuts()) {
            names.push_back(shortcut.name);
        }
        return names;
    }

    // Declared before the catalog, which is constructed with it.
    FakeProcessRunner processes;
    AppleShortcutCatalog catalog{processes, kShortcutsTool};
};

TEST_F(AppleShortcutCatalogTest, ListsTrimmedDistinctNamesInNaturalOrder) {
    // Blank lines vanish, surrounding blanks and the carriage return are trimmed, and the second
    // "item 9" is merged with the first. "Alpha" precedes "alpha 2" as the shorter of two names
    // that otherwise match.
    processes.output =
        ProcessOutput{0, "  Zeta\nitem 10\n\n   \nitem 9\nAlpha  \r\nitem 9\nalpha 2\n"};

    EXPECT_THAT(loadNames(), ElementsAre("Alpha", "alpha 2", "item 9", "item 10", "Zeta"));
    EXPECT_THAT(processes.invocations,
                ElementsAre(ProcessInvocation{kShortcutsTool, {"list"}, true}));
}

TEST_F(AppleShortcutCatalogTest, ToolFailureGivesAnEmptyList) {
    processes.output = std::nullopt;
    EXPECT_THAT(loadNames(), IsEmpty());

    // The output looks usable, but the exit status 1 makes it count as a failure.
    processes.output = ProcessOutput{1, "Morning\n"};
    EXPECT_THAT(loadNames(), IsEmpty());

    // The bytes 0xff and 0xfe cannot occur in UTF-8. They spoil the whole output, so "Morning" is
    // not listed either.
    processes.output = ProcessOutput{0, "Morning\n\xff\xfe\n"};
    EXPECT_THAT(loadNames(), IsEmpty());
}

TEST_F(AppleShortcutCatalogTest, RunPassesTheNameAsOneArgumentAndDoesNotWait) {
    // The leading blanks are kept: trimming applies to names read from the list, not to a name
    // handed in to be run.
    catalog.runShortcut("  Call \"Mum\" & 'Dad'");

    EXPECT_THAT(
        processes.invocations,
        ElementsAre(ProcessInvocation{kShortcutsTool, {"run", "  Call \"Mum\" & 'Dad'"}, false}));
}

struct OrderCase {
    const char* lhs;
    const char* rhs;
    std::weak_ordering expected;
};

class NaturalCompareTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NaturalCompareTest, ComparesNumbersByValueAndIgnoresCase) {
    const OrderCase& order = GetParam();
    EXPECT_TRUE(naturalCompare(order.lhs, order.rhs) == order.expected)
        << order.lhs << " vs " << order.rhs;
    // Swapping the sides must mirror the result. Comparing 0 with the expected value does that:
    // less becomes greater, and equivalent stays as it is.
    EXPECT_TRUE(naturalCompare(order.rhs, order.lhs) == (0 <=> order.expected))
        << order.rhs << " vs " << order.lhs;
}

// The twenty-digit pair exceeds 64 bits, so digits cannot simply be converted to an integer. In
// "a2b" against "a10a" the numbers 2 and 10 decide before the letters after them are reached.
INSTANTIATE_TEST_SUITE_P(
    Pairs, NaturalCompareTest,
    ::testing::Values(OrderCase{"9", "10", std::weak_ordering::less},
                      OrderCase{"Shortcut 9", "shortcut 10", std::weak_ordering::less},
                      OrderCase{"a2b", "a10a", std::weak_ordering::less},
                      OrderCase{"007", "7", std::weak_ordering::equivalent},
                      OrderCase{"99999999999999999999", "100000000000000000000",
                                std::weak_ordering::less},
                      OrderCase{"ABC", "abc", std::weak_ordering::equivalent},
                      OrderCase{"abc", "abcd", std::weak_ordering::less},
                      OrderCase{"Zeta", "alpha", std::weak_ordering::greater}));

}  // namespace
}  // namespace quorelle::test
