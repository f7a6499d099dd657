#include "FrameLine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace quorelle::diag {

namespace {

using nlohmann::json;

// The text after the first `marker`, or all of `message` when it has none. The library's
// messages start with an identifier such as "[json.exception.parse_error.101]", and a syntax
// error's with a position counted in lines; neither means anything within one replayed line.
std::string messageAfter(std::string_view message, std::string_view marker) {
    const auto found = message.find(marker);
    return std::string(found == std::string_view::npos ? message
                                                       : message.substr(found + marker.size()));
}

// Every integer outside the 32-bit range stays outside it as a double, so one test covers
// integer and floating-point JSON numbers alike (3.0 is as good as 3).
bool isInt32(double number) {
    return std::trunc(number) == number && number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

// Reads members of one line and keeps the first thing found wrong, so that the whole line
// can be read in one pass and judged at the end.
class MemberReader {
  public:
    const std::optional<std::string>& error() const { return error_; }

    // The member, or none when it is left out or null.
    const json* find(const json& object, const char* name) const {
        auto member = object.find(name);
        if (member == object.end() || member->is_null()) {
            return nullptr;
        }
        return &*member;
    }

    std::int32_t int32(const json& object, const char* name, const std::string& path) {
        const json* value = find(object, name);
        if (value == nullptr) {
            return 0;
        }
        if (!value->is_number() || !isInt32(value->get<double>())) {
            fail(path + name, "must be an integer in the 32-bit signed range");
            return 0;
        }
        return static_cast<std::int32_t>(value->get<double>());
    }

    // JSON has no NaN or infinity: the recorder writes them as null, and a reading that
    // was not a number must not come back as a valid 0.
    double number(const json& object, const char* name, const std::string& path) {
        const auto member = object.find(name);
        if (member == object.end()) {
            return 0;
        }
        if (member->is_null()) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        const json* value = &*member;
        if (!value->is_number()) {
            fail(path + name, "must be a number");
            return 0;
        }
        return value->get<double>();
    }

    double requiredNumber(const json& object, const char* name) {
        if (find(object, name) == nullptr) {
            fail(name, "is required");
            return 0;
        }
        return number(object, name, "");
    }

    bool boolean(const json& object, const char* name) {
        const json* value = find(object, name);
        if (value == nullptr) {
            return false;
        }
        if (!value->is_boolean()) {
            fail(name, "must be true or false");
            return false;
        }
        return value->get<bool>();
    }

    TrackpadPoint point(const json& object, const char* name, const std::string& path) {
        const json* value = find(object, name);
        if (value == nullptr) {
            return {};
        }
        if (!value->is_object()) {
            fail(path + name, "must be an object");
            return {};
        }
        const std::string pointPath = path + name + ".";
        return {number(*value, "x", pointPath), number(*value, "y", pointPath)};
    }

    void fail(const std::string& member, const char* problem) {
        if (!error_) {
            error_ = "\"" + member + "\" " + problem;
        }
    }

  private:
    std::optional<std::string> error_;
};

TrackpadContact readContact(MemberReader& reader, const json& object, const std::string& path) {
    TrackpadContact contact;
    contact.identifier = reader.int32(object, "identifier", path);
    contact.state = reader.int32(object, "state", path);
    contact.raw1 = reader.int32(object, "raw1", path);
    contact.raw2 = reader.int32(object, "raw2", path);
    contact.normalizedPosition = reader.point(object, "normalizedPosition", path);
    contact.size = reader.number(object, "size", path);
    contact.angle = reader.number(object, "angle", path);
    contact.majorAxis = reader.number(object, "majorAxis", path);
    contact.minorAxis = reader.number(object, "minorAxis", path);
    contact.absolutePosition = reader.point(object, "absolutePosition", path);
    contact.raw3 = reader.number(object, "raw3", path);
    return contact;
}

ContactFrame readFrame(MemberReader& reader, const json& object) {
    ContactFrame frame;
    frame.deviceID = reader.int32(object, "deviceID", "");
    frame.frame = reader.int32(object, "frame", "");
    frame.timestamp = reader.requiredNumber(object, "timestamp");
    const json* contacts = reader.find(object, "contacts");
    if (contacts == nullptr) {
        return frame;
    }
    if (!contacts->is_array()) {
        reader.fail("contacts", "must be an array");
        return frame;
    }
    for (std::size_t index = 0; index < contacts->size(); ++index) {
        const std::string path = "contacts[" + std::to_string(index) + "]";
        const json& contact = (*contacts)[index];
        if (!contact.is_object()) {
            reader.fail(path, "must be an object");
            return frame;
        }
        frame.contacts.push_back(readContact(reader, contact, path + "."));
    }
    return frame;
}

FrameLine readLine(const json& object) {
    MemberReader reader;
    FrameLine result;
    if (object.contains("flush")) {
        result =
            FlushDirective{reader.requiredNumber(object, "flush"), reader.boolean(object, "force")};
    } else {
        result = readFrame(reader, object);
    }
    if (reader.error()) {
        return FrameLineError{*reader.error()};
    }
    return result;
}

// A contact's values reach us as the framework's 32-bit floats widened to doubles, and
// written in full they carry the widening's noise (0.5425f reads 0.5425000190734863). The
// shortest text that reads back as the same float is what the pad said. Values that are no
// float, such as ones typed into a recording by hand, are written in full.
double shortestAsFloat(double value) {
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        return value;
    }
    const auto narrowed = static_cast<float>(value);
    if (static_cast<double>(narrowed) != value) {
        return value;
    }
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), narrowed);
    double shortest = value;
    std::from_chars(text.data(), written.ptr, shortest);
    return shortest;
}

nlohmann::ordered_json pointObject(TrackpadPoint point) {
    return {{"x", shortestAsFloat(point.x)}, {"y", shortestAsFloat(point.y)}};
}

nlohmann::ordered_json contactObject(const TrackpadContact& contact) {
    return {{"identifier", contact.identifier},
            {"state", contact.state},
            {"raw1", contact.raw1},
            {"raw2", contact.raw2},
            {"normalizedPosition", pointObject(contact.normalizedPosition)},
            {"size", shortestAsFloat(contact.size)},
            {"angle", shortestAsFloat(contact.angle)},
            {"majorAxis", shortestAsFloat(contact.majorAxis)},
            {"minorAxis", shortestAsFloat(contact.minorAxis)},
            {"absolutePosition", pointObject(contact.absolutePosition)},
            {"raw3", shortestAsFloat(contact.raw3)}};
}

}  // namespace

FrameLine parseFrameLine(std::string_view line) {
    json object;
    try {
        object = json::parse(line);
    } catch (const json::parse_error& error) {
        return FrameLineError{"not valid JSON at character " + std::to_string(error.byte) + ": " +
                              messageAfter(error.what(), ": ")};
    } catch (const json::exception& error) {
        // A number too large for a double is refused after its syntax was accepted.
        return FrameLineError{"not valid JSON: " + messageAfter(error.what(), "] ")};
    }
    if (!object.is_object()) {
        return FrameLineError{"not a JSON object"};
    }
    return readLine(object);
}

std::string formatFrameLine(const ContactFrame& frame) {
    nlohmann::ordered_json line = {
        {"deviceID", frame.deviceID}, {"frame", frame.frame}, {"timestamp", frame.timestamp}};
    if (!frame.contacts.empty()) {
        auto& contacts = line["contacts"] = nlohmann::ordered_json::array();
        for (const TrackpadContact& contact : frame.contacts) {
            contacts.push_back(contactObject(contact));
        }
    }
    return line.dump();
}

}  // namespace quorelle::diag
