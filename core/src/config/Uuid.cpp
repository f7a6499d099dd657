#include "quorelle/config/Uuid.h"

#include <random>

namespace quorelle {

namespace {

constexpr std::size_t kTextLength = 36;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool isHyphenPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

std::optional<std::uint8_t> hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return static_cast<std::uint8_t>(digit - '0');
    }
    if (digit >= 'a' && digit <= 'f') {
        return static_cast<std::uint8_t>(digit - 'a' + 10);
    }
    if (digit >= 'A' && digit <= 'F') {
        return static_cast<std::uint8_t>(digit - 'A' + 10);
    }
    return std::nullopt;
}

}  // namespace

Uuid Uuid::random() {
    // The "/dev/urandom" token selects the operating system's generator on every standard
    // library; the default token may pick a CPU instruction instead. Kept open per thread:
    // every reported gesture takes a fresh id, and opening the device each time costs more
    // than the rest of the gesture's way.
    thread_local std::random_device source("/dev/urandom");
    Bytes bytes{};
    for (std::size_t index = 0; index < bytes.size(); index += 4) {
        const auto word = source();
        for (std::size_t shift = 0; shift < 4; ++shift) {
            bytes[index + shift] = static_cast<std::uint8_t>(word >> (8 * shift));
        }
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != kTextLength) {
        return std::nullopt;
    }
    Bytes bytes{};
    std::size_t nibbleCount = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (isHyphenPosition(index)) {
            if (text[index] != '-') {
                return std::nullopt;
            }
            continue;
        }
        const auto nibble = hexValue(text[index]);
        if (!nibble) {
            return std::nullopt;
        }
        auto& byte = bytes[nibbleCount / 2];
        byte = static_cast<std::uint8_t>(nibbleCount % 2 == 0 ? *nibble << 4 : byte | *nibble);
        ++nibbleCount;
    }
    return Uuid(bytes);
}

std::string Uuid::string() const {
    std::string text;
    text.reserve(kTextLength);
    for (std::size_t index = 0; index < bytes_.size(); ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            text.push_back('-');
        }
        text.push_back(kHexDigits[bytes_[index] >> 4]);
        text.push_back(kHexDigits[bytes_[index] & 0x0F]);
    }
    return text;
}

}  // namespace quorelle
