// Cost of loading (read, decode, migrate) and saving a full configuration document. Both
// programs load at start, and the helper again whenever the document's bytes change.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "quorelle/config/ConfigurationStore.h"

namespace quorelle {
namespace {

AppConfiguration fullConfiguration() {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    const ActionKind kinds[] = {
        ActionKind::openApp("Files", "org.gnome.Nautilus"),
        ActionKind::openURL("https://www.example.com/start?from=quorelle"),
        ActionKind::media(MediaCommand::playPause),
        ActionKind::mute(),
        ActionKind::textSnippet("Kind regards,\nThe Quorelle team"),
        ActionKind::runShortcut("Start focus session"),
        ActionKind::showAppSwitcher(),
        ActionKind::nextInputSource(),
    };
    int next = 0;
    for (TrackpadCorner corner : allTrackpadCorners) {
        CornerAssignment assignment = configuration.assignment(corner);
        assignment.doubleTap = AssignedAction::make(kinds[next++]);
        assignment.tripleTap = AssignedAction::make(kinds[next++]);
        configuration.update(assignment);
    }
    return configuration;
}

class DocumentFolder {
  public:
    DocumentFolder() {
        char pattern[] = "/tmp/quorelle-bench-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~DocumentFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path file() const { return path_ / "configuration.json"; }

  private:
    std::filesystem::path path_;
};

void BM_LoadFullDocument(benchmark::State& state) {
    DocumentFolder folder;
    ConfigurationStore writer(folder.file());
    writer.setConfiguration(fullConfiguration());
    writer.save();
    for (auto _ : state) {
        ConfigurationStore store(folder.file());
        benchmark::DoNotOptimize(store.configuration().assignments.size());
    }
}
BENCHMARK(BM_LoadFullDocument)->Unit(benchmark::kMicrosecond);

// Saving syncs the file and its folder to disk, so this measures the storage as much as
// the code; it is here to show the order of magnitude a user's click costs.
void BM_SaveFullDocument(benchmark::State& state) {
    DocumentFolder folder;
    ConfigurationStore store(folder.file());
    store.setConfiguration(fullConfiguration());
    for (auto _ : state) {
        store.save();
    }
}
BENCHMARK(BM_SaveFullDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorelle
