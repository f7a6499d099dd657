#include "quorelle/config/ConfigurationStore.h"

#include <string>
#include <system_error>
#include <utility>

#include "quorelle/config/AtomicFile.h"
#include "quorelle/config/ConfigurationMigration.h"
#include "quorelle/config/FileContents.h"
#include "quorelle/config/PrivateFolder.h"
#include "quorelle/ports/SystemClock.h"

namespace quorelle {

namespace {

// Both the store and loadConfigurationFile() decode through here, so neither can hand out settings
// that skipped the migration. A decode error passes through unchanged.
DecodeResult decodeAndMigrate(std::string_view bytes) {
    DecodeResult decoded = decodeConfiguration(bytes);
    if (auto* configuration = std::get_if<AppConfiguration>(&decoded)) {
        return migrate(std::move(*configuration));
    }
    return decoded;
}

// Most messages already begin with the member they are about; the rest get it in front, so the
// log says which slot or field was refused.
std::string located(const DecodeError& error) {
    // With the path "a.b", the message "a.b is missing" stays as it is, while "is missing" becomes
    // "a.b: is missing".
    if (error.path.empty() || error.message.starts_with(error.path)) {
        return error.message;
    }
    return error.path + ": " + error.message;
}

// The parser quotes what it read last, which may be a piece of a text snippet, and snippets
// can hold what the person would not want in a log: only where and what went wrong is kept.
std::string withoutQuotedContent(std::string message) {
    if (const auto quote = message.find("; last read:"); quote != std::string::npos) {
        message.erase(quote);
    }
    return message;
}

constexpr const char* kDocumentChangedMeanwhile =
    ", and the settings file was changed elsewhere meanwhile (saving replaces that change)";

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

}  // namespace

// Touches no store. A file that cannot be read, a missing one included, comes back as a
// DecodeError with an empty path, so callers have one kind of failure to handle.
DecodeResult loadConfigurationFile(const std::filesystem::path& file) {
    std::string bytes;
    if (auto error = readFileContents(file, bytes)) {
        return DecodeError{"", "cannot read " + file.string() + ": " + error.message()};
    }
    return decodeAndMigrate(bytes);
}

ConfigurationStore::ConfigurationStore(std::filesystem::path fileURL)
    : ConfigurationStore(std::move(fileURL), systemClock(), std::nullopt) {}

ConfigurationStore::ConfigurationStore(std::filesystem::path fileURL, const Clock& clock,
                                       CategoryLogger logger)
    : ConfigurationStore(std::move(fileURL), clock, std::optional(std::move(logger))) {}

ConfigurationStore::ConfigurationStore(std::filesystem::path fileURL, const Clock& clock,
                                       std::optional<CategoryLogger> logger)
    : fileURL_(std::move(fileURL)),
      clock_(clock),
      logger_(std::move(logger)),
      configuration_(migrate(AppConfiguration::makeDefault())),
      rejectedDocument_(std::nullopt),
      saveFailure_(std::nullopt),
      document_(read()) {
    configuration_.set(document_.configuration);
    rejectedDocument_.set(document_.rejected);
}

// A missing document is simply a first start; anything else that is there but unusable is
// refused, and only then is there something to keep.
ConfigurationStore::Reading ConfigurationStore::read() const {
    std::string bytes;
    const std::error_code readError = readFileContents(fileURL_, bytes);
    if (readError == std::errc::no_such_file_or_directory) {
        return {migrate(AppConfiguration::makeDefault()), std::nullopt};
    }
    std::string reason;
    if (readError) {
        reason = "cannot be read: " + readError.message();
    } else {
        DecodeResult decoded = decodeAndMigrate(bytes);
        if (auto* configuration = std::get_if<AppConfiguration>(&decoded)) {
            return {std::move(*configuration), std::nullopt};
        }
        reason =
            "does not decode: " + withoutQuotedContent(located(std::get<DecodeError>(decoded)));
    }
    log(LogLevel::error,
        "Configuration " + fileURL_.string() + " refused, the defaults are used: " + reason);
    return {migrate(AppConfiguration::makeDefault()), RejectedDocument{reason, std::nullopt}};
}

void ConfigurationStore::reload() {
    Reading reading = read();
    if (reading == document_) {
        return;
    }
    document_ = reading;
    // A refused document is kept aside before anything is saved over it, whatever stays on
    // screen.
    if (reading.rejected != rejectedDocument()) {
        rejectedDocument_.set(std::move(reading.rejected));
    }
    if (reading.configuration == configuration()) {
        return;
    }
    if (saveFailure()) {
        keepUnsavedChangeOverChangedDocument();
        return;
    }
    configuration_.set(std::move(reading.configuration));
}

// What the person sees is their latest choice, and it does not vanish without a word: it stays,
// and the failure says that saving it replaces the document's new content.
void ConfigurationStore::keepUnsavedChangeOverChangedDocument() {
    if (documentChangedSinceFailure_) {
        return;
    }
    documentChangedSinceFailure_ = true;
    log(LogLevel::info, "Configuration " + fileURL_.string() +
                            " changed on disk while a change was not saved; the change is kept, "
                            "and the next save replaces the document");
    SaveFailure failure = *saveFailure();
    failure.reason += kDocumentChangedMeanwhile;
    saveFailure_.set(std::move(failure));
}

// Changes memory only; the file stays as it was until save() is called.
void ConfigurationStore::setConfiguration(AppConfiguration configuration) {
    configuration_.set(std::move(configuration));
}

Observable<AppConfiguration>::Subscription ConfigurationStore::observe(
    Observable<AppConfiguration>::Observer observer) {
    return configuration_.subscribe(std::move(observer));
}

Observable<ConfigurationStore::RejectedDocumentState>::Subscription
ConfigurationStore::observeRejectedDocument(Observable<RejectedDocumentState>::Observer observer) {
    return rejectedDocument_.subscribe(std::move(observer));
}

Observable<std::optional<SaveFailure>>::Subscription ConfigurationStore::observeSaveFailure(
    Observable<std::optional<SaveFailure>>::Observer observer) {
    return saveFailure_.subscribe(std::move(observer));
}

std::error_code ConfigurationStore::save() {
    std::optional<SaveFailure> failure = writeDocument();
    if (!failure) {
        document_ = {configuration(), std::nullopt};
        documentChangedSinceFailure_ = false;
    } else if (documentChangedSinceFailure_) {
        failure->reason += kDocumentChangedMeanwhile;
    }
    const std::error_code error = failure ? failure->error : std::error_code();
    setSaveFailure(std::move(failure));
    return error;
}

std::optional<SaveFailure> ConfigurationStore::writeDocument() {
    const std::filesystem::path folder = fileURL_.parent_path();
    std::error_code error = preparePrivateFolder(folder);
    if (error) {
        return SaveFailure{error, folderProblem(folder, error)};
    }
    if ((error = keepRejectedDocumentIfNeeded())) {
        return SaveFailure{error,
                           "the settings file that could not be read cannot be kept aside (" +
                               error.message() + ")"};
    }
    // Both programs refuse a larger document, so writing it would lose every setting at once.
    const std::string document = encodeConfiguration(configuration());
    if (document.size() > kMaximumFileContentsSize) {
        return SaveFailure{make_error_code(FileContentsError::tooLarge),
                           "the settings would be larger than the 1 MiB that Quorelle reads back"};
    }
    if ((error = writeFileAtomically(fileURL_, document))) {
        return SaveFailure{error, error.message()};
    }
    return std::nullopt;
}

// A disk that stays full would otherwise log every change the person makes.
void ConfigurationStore::setSaveFailure(std::optional<SaveFailure> failure) {
    if (failure == saveFailure_.get()) {
        return;
    }
    if (failure && !saveFailure_.get()) {
        log(LogLevel::error, "Configuration " + fileURL_.string() +
                                 " not saved: " + failure->reason +
                                 "; the change is kept in memory and the next save tries again");
    } else if (!failure) {
        log(LogLevel::info, "Configuration " + fileURL_.string() + " saved again");
    }
    saveFailure_.set(std::move(failure));
}

// Once: after the document is kept, or found gone, later saves are ordinary ones.
std::error_code ConfigurationStore::keepRejectedDocumentIfNeeded() {
    const RejectedDocumentState& rejected = rejectedDocument_.get();
    if (!rejected || rejected->keptAs) {
        return {};
    }
    std::optional<std::filesystem::path> keptAs;
    if (const std::error_code error = keepRejectedDocument(fileURL_, clock_.now(), keptAs)) {
        return error;
    }
    if (!keptAs) {
        rejectedDocument_.set(std::nullopt);
        return {};
    }
    log(LogLevel::info, "Configuration " + fileURL_.string() + " that was refused is kept as " +
                            keptAs->filename().string());
    rejectedDocument_.set(RejectedDocument{rejected->reason, keptAs});
    return {};
}

// An empty action clears the slot. The change is in memory before the save starts and stays there
// if saving fails, so a returned error concerns the disk only.
std::error_code ConfigurationStore::setAction(std::optional<AssignedAction> action,
                                              TrackpadCorner corner, TapPattern pattern) {
    AppConfiguration changed = configuration();
    CornerAssignment assignment = changed.assignment(corner);
    assignment.slot(pattern) = std::move(action);
    // The assignment is a local copy, so without this step the new action would be lost.
    changed.update(assignment);
    setConfiguration(std::move(changed));
    return save();
}

void ConfigurationStore::log(LogLevel level, const std::string& message) const {
    if (!logger_) {
        return;
    }
    if (level == LogLevel::error) {
        logger_->error(message);
    } else {
        logger_->info(message);
    }
}

}  // namespace quorelle
