/*
 * Checks how installed applications are read from the desktop fixture's folders: first grouped by
 * source, then merged by the catalogue into one sorted list, and last the choice of the web
 * browser. Each test builds its own GioApplicationSources and compares the result with entries
 * named by their path in the fixture. The results depend on the XDG variables, which the test
 * program must set before anything uses GIO.
 */
#include <gmock/gmock.h>

#include <map>

#include "DesktopFixture.h"
#include "GioApplicationSources.h"
#include "quorelle/actions/InstalledAppCatalog.h"

namespace quorelle {

// Declared where argument-dependent lookup finds it, so failures name the entries.
void PrintTo(const InstalledApplication& application, std::ostream* out) {
    *out << "{" << application.name << ", " << application.id() << ", " << application.url << "}";
}

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Keeps the order of the input, for checks where the id alone tells the entries apart.
std::vector<std::string> identifiers(const std::vector<InstalledApplication>& applications) {
    std::vector<std::string> result;
    for (const InstalledApplication& application : applications) {
        result.push_back(application.id());
    }
    return result;
}

// Takes a path relative to the fixture. The icon name is not given, yet the result must equal the
// "web" entry, whose icon is "web-browser", so comparing applications has to disregard the icon.
InstalledApplication entry(const std::string& name, const std::string& identifier,
                           const std::string& file) {
    return {name, identifier, test::desktopFixture() / file};
}

TEST(GioApplicationSources, ReadsTheApplicationFoldersLeastImportantFirst) {
    GioApplicationSources sources;

    const auto bySource = sources.applicationsBySource();

    // The missing folder named in XDG_DATA_DIRS is no source at all.
    ASSERT_EQ(bySource.size(), 3U);
    // XDG_DATA_DIRS names "system" last, so it comes first here. A subfolder becomes part of the
    // id: tools/terminal.desktop is "tools-terminal".
    EXPECT_THAT(bySource[0],
                UnorderedElementsAre(entry("Web", "web", "system/applications/web.desktop"),
                                     entry("Terminal", "tools-terminal",
                                           "system/applications/tools/terminal.desktop")));
    EXPECT_THAT(identifiers(bySource[1]),
                UnorderedElementsAre("editor", "scribe", "firefox-esr", "org.example.Files",
                                     "org.example.Console", "org.example.Broken"));
    // The user's folder comes from XDG_DATA_HOME, which outranks every folder in XDG_DATA_DIRS, so
    // it is the last source.
    EXPECT_THAT(bySource[2], ElementsAre(entry("Other Browser", "other-browser",
                                               "user/applications/other-browser.desktop")));
}

TEST(GioApplicationSources, LeavesOutEntriesTheMenusWouldNotShow) {
    GioApplicationSources sources;
    std::vector<std::string> listed;
    // Gathers the ids of all sources, so that a hidden entry must be missing from each of them.
    for (const auto& source : sources.applicationsBySource()) {
        const auto sourceIdentifiers = identifiers(source);
        listed.insert(listed.end(), sourceIdentifiers.begin(), sourceIdentifiers.end());
    }

    for (const char* hidden : {"settings-daemon",  // NoDisplay=true
                               "removed",          // Hidden=true
                               "kde-only",         // OnlyShowIn another desktop
                               "manual"}) {        // Type=Link
        EXPECT_THAT(listed, testing::Not(testing::Contains(hidden)));
    }
}

// An entry replaces every less important one with its id, shown or not: "notes" is hidden by
// the user's own NoDisplay copy, the system's "Old Editor" by the vendor's "Editor".
TEST(GioApplicationSources, GivesTheCatalogueOnlyTheMostImportantEntryOfEachId) {
    GioApplicationSources sources;
    const InstalledAppCatalog catalog(sources);

    // The order counts here: the merged list is sorted by name and no longer by source, so
    // "Broken" from the vendor comes first and "Web" from the system last.
    EXPECT_THAT(
        catalog.loadApplications(),
        ElementsAre(
            entry("Broken", "org.example.Broken", "vendor/applications/org.example.Broken.desktop"),
            entry("Console", "org.example.Console",
                  "vendor/applications/org.example.Console.desktop"),
            entry("Editor", "editor", "vendor/applications/editor.desktop"),
            entry("Files", "org.example.Files", "vendor/applications/org.example.Files.desktop"),
            entry("Firefox ESR", "firefox-esr", "vendor/applications/firefox-esr.desktop"),
            entry("Other Browser", "other-browser", "user/applications/other-browser.desktop"),
            entry("Scribe", "scribe", "vendor/applications/scribe.desktop"),
            entry("Terminal", "tools-terminal", "system/applications/tools/terminal.desktop"),
            entry("Web", "web", "system/applications/web.desktop")));
}

// Both "web" and the more important "other-browser" handle https; the user's default
// applications decide.
TEST(GioApplicationSources, TakesTheIconFromTheEntry) {
    GioApplicationSources sources;
    std::map<std::string, std::string> icons;
    for (const auto& source : sources.applicationsBySource()) {
        for (const InstalledApplication& application : source) {
            icons[application.id()] = application.iconName;
        }
    }
    // The icon may be a theme name, an absolute path or, as for "editor", empty.
    EXPECT_EQ(icons["web"], "web-browser");
    EXPECT_EQ(icons["scribe"], "/opt/scribe/scribe.svg");
    EXPECT_EQ(icons["editor"], "");
    const auto browser = sources.webBrowser();
    // Ends the test before an empty result would be dereferenced.
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->iconName, "web-browser");
}

TEST(GioApplicationSources, WebBrowserIsTheDefaultHttpsHandler) {
    GioApplicationSources sources;

    // An optional equals a plain value only when it holds one, so finding no browser fails here
    // too.
    EXPECT_EQ(sources.webBrowser(), entry("Web", "web", "system/applications/web.desktop"));
}

}  // namespace
}  // namespace quorelle
