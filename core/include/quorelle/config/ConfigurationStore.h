#pragma once

#include <filesystem>
#include <optional>
#include <system_error>
#include <variant>

#include "quorelle/config/AppConfiguration.h"
#include "quorelle/config/ConfigurationCodec.h"
#include "quorelle/config/RejectedDocument.h"
#include "quorelle/config/SaveFailure.h"
#include "quorelle/ports/Clock.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/support/Observable.h"

namespace quorelle {

// Reads and decodes a document file and migrates it, or says why it could not.
DecodeResult loadConfigurationFile(const std::filesystem::path& file);

// The one configuration the application edits and the helper loads. Loading never fails: a
// missing document gives the default, and so does a refused one, which the store then keeps
// under another name before its first save over it (see RejectedDocument). Saving replaces the
// file atomically.
class ConfigurationStore {
  public:
    using RejectedDocumentState = std::optional<RejectedDocument>;

    // Logs nothing and names a kept document by the system's clock: for those that only read.
    explicit ConfigurationStore(std::filesystem::path fileURL);
    // Logs why a document was refused and where it was kept; `clock` names the kept document.
    ConfigurationStore(std::filesystem::path fileURL, const Clock& clock, CategoryLogger logger);

    const std::filesystem::path& fileURL() const { return fileURL_; }

    const AppConfiguration& configuration() const { return configuration_.get(); }
    // Replaces the configuration and notifies observers; does not save.
    void setConfiguration(AppConfiguration configuration);
    [[nodiscard]] Observable<AppConfiguration>::Subscription observe(
        Observable<AppConfiguration>::Observer observer);

    // The refused document found at load, while there is one to tell about; announced again
    // when a save keeps it.
    const RejectedDocumentState& rejectedDocument() const { return rejectedDocument_.get(); }
    [[nodiscard]] Observable<RejectedDocumentState>::Subscription observeRejectedDocument(
        Observable<RejectedDocumentState>::Observer observer);

    // Why the configuration in memory is not in the document, from a failed save until one
    // succeeds.
    const std::optional<SaveFailure>& saveFailure() const { return saveFailure_.get(); }
    [[nodiscard]] Observable<std::optional<SaveFailure>>::Subscription observeSaveFailure(
        Observable<std::optional<SaveFailure>>::Observer observer);

    // Reads the document again after it changed on disk (a hand edit, another writer): the
    // configuration and the refused document become what a new start would find, so that the
    // next save does not put stale choices back. A document unchanged since this store last
    // read or wrote it (its own save seen again) changes nothing. While a change is not saved
    // (saveFailure()), the change stays: a document that changed meanwhile is named in the
    // failure's reason, since the next save replaces it. Never writes.
    void reload();

    // Writes the configuration, after keeping a refused document aside the first time. When
    // that cannot be done nothing is written, the error says why and saveFailure() keeps it;
    // the first failure after a success is logged, and so is the success that ends them. The
    // configuration in memory stays the user's latest choice either way.
    std::error_code save();
    std::error_code setAction(std::optional<AssignedAction> action, TrackpadCorner corner,
                              TapPattern pattern);

  private:
    ConfigurationStore(std::filesystem::path fileURL, const Clock& clock,
                       std::optional<CategoryLogger> logger);

    struct Reading {
        AppConfiguration configuration;
        RejectedDocumentState rejected;

        bool operator==(const Reading&) const = default;
    };

    Reading read() const;
    std::optional<SaveFailure> writeDocument();
    void setSaveFailure(std::optional<SaveFailure> failure);
    void keepUnsavedChangeOverChangedDocument();
    std::error_code keepRejectedDocumentIfNeeded();
    void log(LogLevel level, const std::string& message) const;

    std::filesystem::path fileURL_;
    const Clock& clock_;
    std::optional<CategoryLogger> logger_;
    Observable<AppConfiguration> configuration_;
    Observable<RejectedDocumentState> rejectedDocument_;
    Observable<std::optional<SaveFailure>> saveFailure_;
    // What the document held when this store last read or wrote it.
    Reading document_;
    // The document changed on disk while the change in memory was not saved.
    bool documentChangedSinceFailure_ = false;
};

}  // namespace quorelle
