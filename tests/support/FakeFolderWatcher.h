#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "quorelle/ports/FolderWatcher.h"

namespace quorelle::test {

// A folder watcher driven by the test: it reports what the test says the kernel reported, or
// refuses to watch when told to.
class FakeFolderWatcher : public FolderWatcher {
  public:
    std::error_code watch(const std::filesystem::path& folder, Observer observer) override {
        if (refusal_) {
            return *refusal_;
        }
        folder_ = folder;
        observer_ = std::move(observer);
        return {};
    }

    void refuseWith(std::errc error) { refusal_ = std::make_error_code(error); }

    bool isWatching() const { return static_cast<bool>(observer_.changed); }
    const std::optional<std::filesystem::path>& folder() const { return folder_; }

    void report(FolderChange::Kind kind, const std::string& name = {}) {
        if (observer_.changed) {
            observer_.changed({kind, name});
        }
    }
    // Watching stops for good, as when a folder that appeared cannot be watched.
    void fail(std::errc error) {
        const Observer observer = std::exchange(observer_, {});
        if (observer.failed) {
            observer.failed(std::make_error_code(error));
        }
    }

  private:
    std::optional<std::error_code> refusal_;
    std::optional<std::filesystem::path> folder_;
    Observer observer_;
};

}  // namespace quorelle::test
