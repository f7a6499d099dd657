#include <gtest/gtest.h>

#include "quorelle/config/DisplayText.h"

namespace quorelle {
namespace {

// U+1F468 U+200D U+1F469 U+200D U+1F467 U+200D U+1F466: one family, seven scalars, 25 bytes.
const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
const std::string kFlagDE = "\U0001F1E9\U0001F1EA";
const std::string kFlagFR = "\U0001F1EB\U0001F1F7";
const std::string kDecomposedE = "e\u0301";

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int index = 0; index < times; ++index) {
        result += text;
    }
    return result;
}

struct TextCase {
    std::string input;
    std::string expected;
};

TEST(DisplayTextTest, TrimsUnicodeWhitespaceAndNewlinesAtBothEnds) {
    const TextCase cases[] = {
        {"", ""},
        {"   ", ""},
        {"  hello \t\n", "hello"},
        {" a  b ", "a  b"},
        {"\r\v\f\u0085x\u0085", "x"},
        {"\u00A0\u2003x\u3000\u202F", "x"},  // space separators: no-break, em, ideographic
        {"\u2028x\u2029", "x"},              // line and paragraph separators
        {"\u200Bx\uFEFF", "\u200Bx\uFEFF"},  // zero-width space and BOM are format characters
        {"\x1Fx", "\x1Fx"},                  // a control character that is not a line break
        {"\xFF x \xC3", "\xFF x \xC3"},      // stray bytes stay untouched
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(trimmedWhitespace(input), expected) << '"' << input << '"';
    }
}

TEST(DisplayTextTest, CountsExtendedGraphemeClusters) {
    const struct {
        std::string text;
        std::size_t count;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\u00E9", 1},
        {kDecomposedE, 1},
        {kDecomposedE + "\u0308\u0323", 1},  // several combining marks
        {kFamily, 1},
        {"\U0001F44D\U0001F3FD", 1},  // thumbs up with skin tone
        {kFlagDE + kFlagFR, 2},
        {kFlagDE + "\U0001F1EB", 2},  // a lone regional indicator after a pair
        {"\r\n", 1},
        {"\u1100\u1161\u11A8", 1},  // Hangul syllable from conjoining jamo
        {"a" + kFamily + "b", 3},
    };
    for (const auto& [text, count] : cases) {
        EXPECT_EQ(graphemeCount(text), count) << text;
    }
}

TEST(DisplayTextTest, SnippetPreviewQuotesShortTextOnOneLine) {
    const TextCase cases[] = {
        {"hello", "\"hello\""},
        {"  line one\nline two\n\n", "\"line one line two\""},
        {"   ", "\"\""},
        {"\n", "\"\""},
        {"say \"hi\"", "\"say \"hi\"\""},
        {"a\r\nb", "\"a\r b\""},  // only line feeds become spaces
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(snippetPreview(text), expected) << text;
    }
}

TEST(DisplayTextTest, SnippetPreviewCutsAfter24Characters) {
    const std::string letters24 = "abcdefghijklmnopqrstuvwx";
    const TextCase cases[] = {
        {letters24, "\"" + letters24 + "\""},
        {letters24 + "y", "\"" + letters24 + "...\""},
        {"  " + letters24 + "\n", "\"" + letters24 + "\""},  // counted after trimming
        {"abc\ndefghijklmnopqrstuvwxyz", "\"abc defghijklmnopqrstuvw...\""},
        {repeated(kFamily, 24), "\"" + repeated(kFamily, 24) + "\""},
        {repeated(kFamily, 25), "\"" + repeated(kFamily, 24) + "...\""},
        {repeated(kDecomposedE, 30), "\"" + repeated(kDecomposedE, 24) + "...\""},
        {repeated(kFlagDE, 25), "\"" + repeated(kFlagDE, 24) + "...\""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(snippetPreview(text), expected) << text;
    }
}

TEST(DisplayTextTest, UrlDisplayHostStripsSchemeWwwAndPath) {
    const TextCase cases[] = {
        {"https://www.example.com/news/today?page=2", "example.com"},
        {"http://example.com", "example.com"},
        {"example.com/a/b", "example.com"},
        {" \thttps://example.com/x \n", "example.com"},
        {"www.example.com", "example.com"},
        {"https://user:secret@host.example:8080/p", "user:secret@host.example:8080"},
        {"example.com:8080?q=1#top", "example.com:8080?q=1#top"},
        {"HTTPS://Example.com/x", "HTTPS:"},             // prefixes are case-sensitive
        {"https://WWW.example.com", "WWW.example.com"},  // so is "www."
        {"https://http://example.com", "http:"},         // only one prefix comes off
        {"http://www.www.example.com", "www.example.com"},
        {"ftp://files.example.com/pub", "ftp:"},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(urlDisplayHost(url), expected) << url;
    }
}

TEST(DisplayTextTest, UrlDisplayHostKeepsTheTypedTextWhenNothingRemains) {
    for (const std::string url : {"   ", " https:// ", "https:///path", "www.", "/"}) {
        EXPECT_EQ(urlDisplayHost(url), url) << '"' << url << '"';
    }
}

TEST(DisplayTextTest, NumbersAreGroupedInThousands) {
    const struct {
        std::size_t number;
        const char* expected;
    } cases[] = {{0, "0"},          {999, "999"},        {1000, "1,000"},
                 {16384, "16,384"}, {100000, "100,000"}, {1234567, "1,234,567"}};
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(groupedNumber(number), expected);
    }
}

}  // namespace
}  // namespace quorelle
