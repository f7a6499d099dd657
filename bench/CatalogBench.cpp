// What opening the action picker costs: it reads both catalogues on the main thread, the
// installed applications from the desktop entries and the shortcuts through the shortcuts
// tool. The goal for a desktop with 1,000 entries is about 100 ms at most.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "GioApplicationSources.h"
#include "PosixProcessRunner.h"
#include "quorelle/actions/AppleShortcutCatalog.h"
#include "quorelle/actions/InstalledAppCatalog.h"
#include "support/DesktopEntryTree.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

constexpr int kShortcutCount = 100;

fs::path makeScratchFolder() {
    char pattern[] = "/tmp/quorelle-catalog-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return pattern;
}

void setVariable(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
}

void writeShortcuts(const fs::path& folder) {
    fs::create_directories(folder);
    for (int index = 0; index < kShortcutCount; ++index) {
        const fs::path script = folder / ("Start focus session " + std::to_string(index));
        std::ofstream(script) << "#!/bin/sh\n";
        ::chmod(script.c_str(), 0755);
    }
}

// The desktop tree and the shortcuts, with the environment pointing at them. GIO reads the
// XDG variables once and keeps them, so this must exist before anything calls GIO.
class CatalogEnvironment {
  public:
    CatalogEnvironment() : root_(makeScratchFolder()), desktop_(root_ / "desktop") {
        setVariable("XDG_DATA_DIRS", desktop_.dataDirs());
        setVariable("XDG_DATA_HOME", desktop_.dataHome());
        setVariable("XDG_CONFIG_HOME", desktop_.configHome());
        setVariable("XDG_CONFIG_DIRS", root_ / "no-system-config");
        setVariable("XDG_CURRENT_DESKTOP", bench::DesktopEntryTree::kDesktop);
        setVariable("HOME", root_ / "home");
        // A German desktop, so that the entries' translations are read, too.
        setVariable("LC_ALL", "de_DE.UTF-8");
        // Debian's search path for users, with the tree's programs where /usr/bin is found.
        setVariable("PATH", "/usr/local/bin:" + desktop_.bin().string() +
                                ":/usr/bin:/bin:/usr/local/games:/usr/games");
        writeShortcuts(desktop_.dataHome() / "Quorelle" / "Shortcuts");
    }
    CatalogEnvironment(const CatalogEnvironment&) = delete;
    CatalogEnvironment& operator=(const CatalogEnvironment&) = delete;
    ~CatalogEnvironment() { fs::remove_all(root_); }

  private:
    fs::path root_;
    bench::DesktopEntryTree desktop_;
};

void prepareEnvironment() {
    static const CatalogEnvironment environment;
}

void BM_LoadApplications(benchmark::State& state) {
    prepareEnvironment();
    GioApplicationSources sources;
    const InstalledAppCatalog catalog(sources);
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = catalog.loadApplications().size();
    }
    state.counters["applications"] = static_cast<double>(listed);
}
BENCHMARK(BM_LoadApplications)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadShortcuts(benchmark::State& state) {
    prepareEnvironment();
    PosixProcessRunner processes;
    const AppleShortcutCatalog catalog(processes, QUORELLE_SHORTCUTS_TOOL_PATH);
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = catalog.loadShortcuts().size();
    }
    state.counters["shortcuts"] = static_cast<double>(listed);
}
BENCHMARK(BM_LoadShortcuts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorelle
