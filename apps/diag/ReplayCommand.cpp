#include "ReplayCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "EventLine.h"
#include "FrameLine.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/gesture/TrackpadGestureRecognizer.h"

namespace quorelle::diag {

namespace {

// The tuning the helper would run with: the document's when it can be used, otherwise the
// default configuration's. The helper falls back silently; a user replaying frames is told.
RecognizerConfiguration recognizerConfiguration(const ReplayOptions& options, std::ostream& err) {
    if (!options.configurationFile) {
        return RecognizerConfiguration::standard();
    }
    const DecodeResult loaded = loadConfigurationFile(*options.configurationFile);
    if (const auto* error = std::get_if<DecodeError>(&loaded)) {
        err << "quorelle-diag: " << options.configurationFile->string() << ": " << error->message
            << "; using the default configuration\n";
        return AppConfiguration::makeDefault().recognizer.recognizerConfiguration();
    }
    return std::get<AppConfiguration>(loaded).recognizer.recognizerConfiguration();
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

void writeLine(std::ostream& out, const nlohmann::ordered_json& line) {
    out << line.dump() << '\n';
}

// Applies one valid line to the recognizer and writes what it produced; returns the line's
// time.
double replayLine(TrackpadGestureRecognizer& recognizer, const FrameLine& line, std::ostream& out) {
    if (const auto* flush = std::get_if<FlushDirective>(&line)) {
        for (const TrackpadGesture& gesture :
             recognizer.flushPendingDoubleTap(flush->at, flush->force)) {
            writeLine(out, gestureLine(gesture));
        }
        return flush->at;
    }
    const auto& frame = std::get<ContactFrame>(line);
    // The programs' timer releases a held double tap as soon as the third-tap window has
    // passed, before any later frame can drop it (a palm does). A recording carries no timer
    // ticks, so a frame after the window releases it first.
    for (const TrackpadGesture& gesture :
         recognizer.flushPendingDoubleTap(frame.timestamp, false)) {
        writeLine(out, gestureLine(gesture));
    }
    for (const RecognizerEvent& event : recognizer.ingest(frame)) {
        writeLine(out, eventLine(event));
    }
    return frame.timestamp;
}

// Once the frames end, no third tap can follow: the programs' timer would release a held
// double tap the third-tap window after the last frame, so a recording that ends with one
// still shows it. Forced, as the timer does.
void releaseHeldDoubleTap(TrackpadGestureRecognizer& recognizer, double lastTime,
                          std::ostream& out) {
    const double releaseTime = lastTime + recognizer.configuration().tripleTapWindow;
    for (const TrackpadGesture& gesture : recognizer.flushPendingDoubleTap(releaseTime, true)) {
        writeLine(out, gestureLine(gesture));
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// One line at a time from a C stream. C stdio rather than iostreams because it reports read
// errors (a directory given as FRAMES, an I/O error) instead of taking them for the end.
class LineReader {
  public:
    explicit LineReader(std::FILE* input) : input_(input) {}
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader() { std::free(buffer_); }

    // The next line without its line feed, or none at the end of input or on a read error.
    std::optional<std::string_view> next() {
        const ssize_t length = getline(&buffer_, &capacity_, input_);
        if (length < 0) {
            readError_ = std::ferror(input_) ? errno : 0;
            return std::nullopt;
        }
        std::string_view line(buffer_, static_cast<std::size_t>(length));
        if (line.ends_with('\n')) {
            line.remove_suffix(1);
        }
        return line;
    }
    // The errno of a read error that ended the input, or 0.
    int readError() const { return readError_; }

  private:
    std::FILE* input_;
    char* buffer_ = nullptr;
    std::size_t capacity_ = 0;
    int readError_ = 0;
};

ExitStatus replayStream(std::FILE* input, const std::string& inputName,
                        TrackpadGestureRecognizer& recognizer, std::ostream& out,
                        std::ostream& err) {
    LineReader reader(input);
    long lineNumber = 0;
    std::optional<double> lastTime;
    while (const auto line = reader.next()) {
        ++lineNumber;
        if (isBlank(*line)) {
            continue;
        }
        const FrameLine parsed = parseFrameLine(*line);
        if (const auto* error = std::get_if<FrameLineError>(&parsed)) {
            err << "quorelle-diag: line " << lineNumber << ": " << error->message << '\n';
            return ExitStatus::invalidInput;
        }
        lastTime = replayLine(recognizer, parsed, out);
    }
    if (reader.readError() != 0) {
        err << "quorelle-diag: " << inputName << ": " << std::strerror(reader.readError()) << '\n';
        return ExitStatus::failure;
    }
    if (lastTime) {
        releaseHeldDoubleTap(recognizer, *lastTime, out);
    }
    return ExitStatus::success;
}

}  // namespace

ExitStatus runReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    FileHandle framesFile;
    if (options.framesFile) {
        framesFile.reset(std::fopen(options.framesFile->c_str(), "r"));
        if (!framesFile) {
            const int openError = errno;
            err << "quorelle-diag: " << options.framesFile->string() << ": "
                << std::strerror(openError) << '\n';
            return ExitStatus::failure;
        }
    }
    TrackpadGestureRecognizer recognizer(recognizerConfiguration(options, err));
    std::FILE* input = framesFile ? framesFile.get() : stdin;
    const std::string inputName =
        options.framesFile ? options.framesFile->string() : "standard input";
    return replayStream(input, inputName, recognizer, out, err);
}

}  // namespace quorelle::diag
