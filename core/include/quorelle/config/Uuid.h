#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorelle {

// A 128-bit identifier, written in its 36-character hyphenated form with upper-case digits.
class Uuid {
  public:
    using Bytes = std::array<std::uint8_t, 16>;

    explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // A version 4 UUID from the operating system's random source.
    static Uuid random();
    // Accepts the hyphenated 8-4-4-4-12 form in either letter case; nothing else.
    static std::optional<Uuid> parse(std::string_view text);

    std::string string() const;
    const Bytes& bytes() const { return bytes_; }

    bool operator==(const Uuid&) const = default;

  private:
    Bytes bytes_;
};

}  // namespace quorelle
