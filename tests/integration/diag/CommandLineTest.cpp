/*
 * Runs the diagnostic program with right and wrong arguments and checks where its usage text goes.
 * Asked for, the text is regular output with exit code 0; after a mistake it goes to standard
 * error with exit code 64, and standard output stays empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiagFixture.h"

namespace quorelle::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class CommandLineTest : public DiagFixture {};

TEST_F(CommandLineTest, RejectsWrongCommandLinesWithTheUsage) {
    // Covers a missing or unknown command, too few or too many files, unknown options, and
    // --config without its value.
    const std::vector<std::vector<std::string>> wrongCommandLines = {
        {},
        {"frobnicate"},
        {"config"},
        {"config", "a.json", "b.json"},
        {"config", "--verbose", "a.json"},
        {"replay", "--verbose"},
        {"replay", "--config"},
        {"replay", "a.jsonl", "b.jsonl"},
    };
    for (const auto& arguments : wrongCommandLines) {
        SCOPED_TRACE(::testing::PrintToString(arguments));

        // Input that replay would accept: a usage error must not read it.
        const ProcessResult result = runDiag(arguments, "{\"timestamp\": 1}\n");

        // Differs from the 1 that the config command gives for a file it can't use.
        EXPECT_EQ(result.exitCode, 64);
        EXPECT_THAT(result.standardError, HasSubstr("Usage: quorelle-diag"));
        EXPECT_THAT(result.standardOutput, IsEmpty());
    }
}

TEST_F(CommandLineTest, PrintsTheUsageOnRequest) {
    // Help after a command prints the general usage, so even "config --help" shows the replay
    // line.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--help"}, {"replay", "--help"}, {"config", "--help"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));

        const ProcessResult result = runDiag(arguments);

        EXPECT_EQ(result.exitCode, 0);
        EXPECT_THAT(result.standardOutput, HasSubstr("Usage: quorelle-diag"));
        EXPECT_THAT(result.standardOutput, HasSubstr("replay [--config FILE] [FRAMES]"));
        EXPECT_THAT(result.standardError, IsEmpty());
    }
}

}  // namespace
}  // namespace quorelle::test
