#pragma once

#include <string>
#include <string_view>

namespace quorelle {

// Removes leading and trailing white space and line breaks (Unicode separators, tab, line
// feed to carriage return, next line).
std::string trimmedWhitespace(std::string_view text);

// Number of user-perceived characters (extended grapheme clusters) of UTF-8 text.
std::size_t graphemeCount(std::string_view text);

// The snippet in quotes on one line, cut to 24 characters plus "..." when longer.
std::string snippetPreview(std::string_view text);

// A count with its thousands grouped: 1290000 reads "1,290,000".
std::string groupedNumber(std::size_t number);

// The short host of a web address: scheme and "www." taken off, cut at the first "/".
std::string urlDisplayHost(std::string_view urlString);

}  // namespace quorelle
