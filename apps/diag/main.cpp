/*
 * Turns the command line into one call of runReplay, runConfig or runRecord and returns its result
 * as the process's exit status. The first argument picks the command and the rest go to that
 * command's handler, which checks them before any file or device is touched. Parsing stops at the
 * first argument that settles the outcome: help ends with success, a mistake with the usage
 * status. Replay and record share one parser, while config checks its single required file itself.
 * Results go to standard output and diagnostics to standard error, so the output can be piped.
 */
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ConfigCommand.h"
#include "ExitStatus.h"
#include "RecordCommand.h"
#include "ReplayCommand.h"

namespace {

using quorelle::diag::ExitStatus;

constexpr std::string_view kUsage =
    "Usage: quorelle-diag replay [--config FILE] [FRAMES]\n"
    "       quorelle-diag config FILE\n"
    "       quorelle-diag record [--framework PATH] [FILE]\n"
    "       quorelle-diag --help\n"
    "\n"
    "replay  Feed recorded contact frames (JSON Lines, from FRAMES or standard input)\n"
    "        through the tap recognizer and print its events and gestures as JSON Lines.\n"
    "        A double tap still held back when the frames end is released, as it would be\n"
    "        once the third-tap window has passed.\n"
    "        --config FILE  use the recognizer tuning of this configuration document\n"
    "config  Load a configuration document as Quorelle does and print it, migrated,\n"
    "        with its assigned slots and counters.\n"
    "record  Write the contact frames of every trackpad as JSON Lines, as replay reads\n"
    "        them, to FILE or standard output until interrupted (Ctrl+C).\n"
    "        --framework PATH  load this multitouch framework library instead\n"
    "\n"
    "Exit status: 0 success, 1 unreadable file, unusable document or no trackpad,\n"
    "2 invalid frame line, 64 wrong command line.\n";

ExitStatus usageError(std::string_view problem) {
    // Standard error keeps this text out of the JSON Lines a script may be reading from standard
    // output. Returning the status lets a caller report the problem and end in one statement.
    std::cerr << "quorelle-diag: " << problem << "\n\n" << kUsage;
    return ExitStatus::usage;
}

ExitStatus showHelp() {
    std::cout << kUsage;
    return ExitStatus::success;
}

bool isHelp(std::string_view argument) {
    return argument == "--help";
}

bool isOption(std::string_view argument) {
    // The size test makes a lone "-" or an empty argument count as a file name, not an option, and
    // also guards the access to the first character.
    return argument.size() > 1 && argument[0] == '-';
}

// The arguments of a command that takes one option with a value and at most one file, as
// replay and record do.
struct CommandSyntax {
    std::string_view command;
    std::string_view option;
    // What the option's value and the file are called in the messages.
    std::string_view valueName;
    std::string_view fileName;
};

struct CommandLine {
    // Stays empty when the option is not given, so that each command can apply its own default.
    std::optional<std::string> optionValue;
    std::optional<std::string> file;
};

// What `arguments` give the command of `syntax`, or how the program ends instead: with the
// help, or with what is wrong about them.
std::variant<CommandLine, ExitStatus> parseCommandLine(
    const CommandSyntax& syntax, const std::vector<std::string_view>& arguments) {
    CommandLine line;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        // Tested before isOption, which would also match "--help" and report it as unknown.
        // Arguments are judged left to right, so "--help --bad" shows the help, but "--bad --help"
        // is a usage error.
        if (isHelp(argument)) {
            return showHelp();
        }
        // The match is exact and the value is the next argument: "--config=a.json" is refused as
        // an unknown option.
        if (argument == syntax.option) {
            // Steps onto the value, so the loop's own increment then passes it. With "--config
            // a.json frames", index goes from 0 to 1 for the value and then to 2 for the file;
            // with "--config" alone it reaches the size, 1, and the value is missing.
            if (++index == arguments.size()) {
                return usageError(std::string(syntax.option) + " needs a " +
                                  std::string(syntax.valueName));
            }
            // The value is taken as it stands, even if it begins with a dash, and a repeated
            // option replaces the earlier value.
            line.optionValue = std::string(arguments[index]);
        } else if (isOption(argument)) {
            return usageError("unknown option " + std::string(argument));
        } else if (line.file) {
            return usageError(std::string(syntax.command) + " takes at most one " +
                              std::string(syntax.fileName));
        } else {
            line.file = std::string(argument);
        }
    }
    return line;
}

ExitStatus replay(const std::vector<std::string_view>& arguments) {
    // The braces fill CommandSyntax in the order of its fields, so the last two strings appear in
    // error messages alone.
    const auto parsed = parseCommandLine({"replay", "--config", "FILE", "FRAMES file"}, arguments);
    if (const auto* status = std::get_if<ExitStatus>(&parsed)) {
        return *status;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    // An absent value stays absent in the options, which makes runReplay use the standard tuning
    // or read standard input.
    const quorelle::diag::ReplayOptions options{.configurationFile = line.optionValue,
                                                .framesFile = line.file};
    return quorelle::diag::runReplay(options, std::cout, std::cerr);
}

ExitStatus config(const std::vector<std::string_view>& arguments) {
    std::optional<std::string_view> file;
    for (const std::string_view argument : arguments) {
        if (isHelp(argument)) {
            return showHelp();
        }
        if (isOption(argument)) {
            return usageError("unknown option " + std::string(argument));
        }
        if (file) {
            return usageError("config takes exactly one FILE");
        }
        file = argument;
    }
    if (!file) {
        return usageError("config needs a FILE");
    }
    return quorelle::diag::runConfig(std::string(*file), std::cout, std::cerr);
}

ExitStatus record(const std::vector<std::string_view>& arguments) {
    const auto parsed = parseCommandLine({"record", "--framework", "PATH", "FILE"}, arguments);
    if (const auto* status = std::get_if<ExitStatus>(&parsed)) {
        return *status;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    const quorelle::diag::RecordOptions options{
        .frameworkPath = line.optionValue ? std::filesystem::path(*line.optionValue)
                                          : quorelle::diag::defaultFrameworkPath(),
        .outputFile = line.file};
    return quorelle::diag::runRecord(options, std::cout, std::cerr);
}

ExitStatus run(const std::vector<std::string_view>& arguments) {
    if (arguments.empty()) {
        return usageError("no command given");
    }
    const std::string_view command = arguments.front();
    // Stepping past the command is valid because an empty list was turned away above.
    const std::vector<std::string_view> rest(arguments.begin() + 1, arguments.end());
    if (isHelp(command)) {
        return showHelp();
    }
    if (command == "replay") {
        return replay(rest);
    }
    if (command == "config") {
        return config(rest);
    }
    if (command == "record") {
        return record(rest);
    }
    return usageError("unknown command " + std::string(command));
}

}  // namespace

int main(int argc, char* argv[]) {
    // The views point into argv, which outlives them, so no argument is copied here.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return static_cast<int>(run(arguments));
}
