#include "quorelle/config/ConfigurationCodec.h"

#include <nlohmann/json.hpp>

namespace quorelle {

namespace {

using nlohmann::json;

// Carries a DecodeError from deep inside the reader to decodeConfiguration; never leaves it.
struct DecodeFailure {
    DecodeError error;
};

// Joins "assignments[2]" and "doubleTap" to "assignments[2].doubleTap"; at the top level, where
// the parent is empty, no leading dot appears.
std::string memberPath(std::string_view parent, std::string_view name) {
    std::string path(parent);
    if (!path.empty()) {
        path += '.';
    }
    return path += name;
}

std::string elementPath(std::string_view parent, std::size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

// Puts the place before the problem, as in "recognizer.cornerZone: expected a number"; problems of
// the document itself have no prefix.
std::string located(std::string_view path, std::string_view problem) {
    if (path.empty()) {
        return std::string(problem);
    }
    return std::string(path) + ": " + std::string(problem);
}

// Dumping as a JSON string adds the quotes and escapes control characters, so odd input stays
// readable within a message.
std::string quoted(const std::string& text) {
    return json(text).dump();
}

// The path is kept as its own field besides the message, so callers can use the place without
// parsing text.
[[noreturn]] void fail(std::string path, std::string message) {
    throw DecodeFailure{{std::move(path), std::move(message)}};
}

[[noreturn]] void failAt(const std::string& path, std::string_view problem) {
    fail(path, located(path, problem));
}

// --- Members and their JSON types ---

const json& requiredMember(const json& object, const std::string& objectPath,
                           std::string_view name) {
    const auto found = object.find(name);
    if (found == object.end()) {
        // The error's path names the missing member while its message is located at the parent. A
        // member that is present but null passes here and fails in the type check that follows.
        fail(memberPath(objectPath, name),
             located(objectPath, "missing required member " + quoted(std::string(name))));
    }
    return *found;
}

// Absent and null both mean that an optional member is not there.
const json* optionalMember(const json& object, std::string_view name) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

const json& expectObject(const json& value, const std::string& path) {
    if (!value.is_object()) {
        failAt(path, "expected an object");
    }
    return value;
}

const json& expectArray(const json& value, const std::string& path) {
    if (!value.is_array()) {
        failAt(path, "expected an array");
    }
    return value;
}

bool expectBoolean(const json& value, const std::string& path) {
    if (!value.is_boolean()) {
        failAt(path, "expected a boolean");
    }
    return value.get<bool>();
}

// Integers are accepted as well as fractions, so 1 and 1.0 both read as 1.0. The range is not
// checked here.
double expectNumber(const json& value, const std::string& path) {
    if (!value.is_number()) {
        failAt(path, "expected a number");
    }
    return value.get<double>();
}

// The reference points into the parsed document and is valid only as long as that is; readString
// returns a copy.
const std::string& expectString(const json& value, const std::string& path) {
    if (!value.is_string()) {
        failAt(path, "expected a string");
    }
    return value.get_ref<const std::string&>();
}

bool readBoolean(const json& object, const std::string& objectPath, std::string_view name) {
    return expectBoolean(requiredMember(object, objectPath, name), memberPath(objectPath, name));
}

double readNumber(const json& object, const std::string& objectPath, std::string_view name) {
    return expectNumber(requiredMember(object, objectPath, name), memberPath(objectPath, name));
}

std::string readString(const json& object, const std::string& objectPath, std::string_view name) {
    return expectString(requiredMember(object, objectPath, name), memberPath(objectPath, name));
}

std::optional<std::string> readOptionalString(const json& object, const std::string& objectPath,
                                              std::string_view name) {
    const auto* value = optionalMember(object, name);
    if (!value) {
        return std::nullopt;
    }
    // Only absence or null gives nullopt; a value of another type, such as 5, is still an error.
    return expectString(*value, memberPath(objectPath, name));
}

// --- Document types ---

RecognizerSettings readRecognizer(const json& object, const std::string& path) {
    return {
        .cornerZone = readNumber(object, path, "cornerZone"),
        .doubleTapWindow = readNumber(object, path, "doubleTapWindow"),
        .tripleTapWindow = readNumber(object, path, "tripleTapWindow"),
        .maximumTapDuration = readNumber(object, path, "maximumTapDuration"),
        .maximumTapTravel = readNumber(object, path, "maximumTapTravel"),
    };
}

MediaCommand readMediaCommand(const json& object, const std::string& objectPath) {
    // Computed ahead of the lookup so that an unknown command is reported at the "command" member,
    // not at its parent.
    const auto path = memberPath(objectPath, "command");
    const auto raw = readString(object, objectPath, "command");
    const auto command = mediaCommandFromRawValue(raw);
    if (!command) {
        failAt(path, "unknown media command " + quoted(raw));
    }
    return *command;
}

KeyModifierSet readModifiers(const json& object, const std::string& objectPath) {
    const auto path = memberPath(objectPath, "modifiers");
    const auto& list = expectArray(requiredMember(object, objectPath, "modifiers"), path);
    KeyModifierSet modifiers;
    for (std::size_t index = 0; index < list.size(); ++index) {
        const auto modifierPath = elementPath(path, index);
        const auto& name = expectString(list[index], modifierPath);
        const auto modifier = keyModifierFromEvdevName(name);
        if (!modifier) {
            failAt(modifierPath, "unknown modifier " + quoted(name));
        }
        if (modifiers.contains(*modifier)) {
            failAt(modifierPath, "modifier " + quoted(name) + " given twice");
        }
        modifiers.insert(*modifier);
    }
    return modifiers;
}

KeyCombination readKeyCombination(const json& object, const std::string& objectPath) {
    const auto modifiers = readModifiers(object, objectPath);
    const auto path = memberPath(objectPath, "key");
    const auto name = readString(object, objectPath, "key");
    if (keyModifierFromEvdevName(name)) {
        failAt(path, quoted(name) + " is a modifier; the key must be another key");
    }
    const auto combination = KeyCombination::make(modifiers, name);
    if (!combination) {
        failAt(path, "unknown key " + quoted(name));
    }
    return *combination;
}

ActionKind readKindValues(ActionKind::Case kindCase, const json& values, const std::string& path) {
    using Case = ActionKind::Case;
    switch (kindCase) {
        case Case::openApp:
            return ActionKind::openApp(readString(values, path, "name"),
                                       readOptionalString(values, path, "bundleIdentifier"));
        case Case::openURL:
            return ActionKind::openURL(readString(values, path, "urlString"));
        case Case::switchApps:
            return ActionKind::switchApps();
        case Case::showAppSwitcher:
            return ActionKind::showAppSwitcher();
        case Case::nextInputSource:
            return ActionKind::nextInputSource();
        case Case::showSpotlightSearch:
            return ActionKind::showSpotlightSearch();
        case Case::media:
            return ActionKind::media(readMediaCommand(values, path));
        case Case::mute:
            return ActionKind::mute();
        case Case::textSnippet:
            return ActionKind::textSnippet(readString(values, path, "text"));
        case Case::runShortcut:
            return ActionKind::runShortcut(readString(values, path, "name"));
        case Case::pressKeys:
            return ActionKind::pressKeys(readKeyCombination(values, path));
    }
    __builtin_unreachable();  // every case returns above
}

// The kind is the one member named after a case; other members are ignored, so a later
// version may add some without breaking older readers.
ActionKind readKind(const json& object, const std::string& path) {
    std::vector<json::const_iterator> caseMembers;
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (ActionKind::caseFromName(member.key())) {
            caseMembers.push_back(member);
        }
    }
    // Both none and several are refused: {"openApp": {...}, "mute": {}} is ambiguous, and {} names
    // no kind.
    if (caseMembers.size() != 1) {
        fail(path, std::string(kInvalidKindKeyCountMessage));
    }
    const auto& member = caseMembers.front();
    const auto valuesPath = memberPath(path, member.key());
    // The name lookup is dereferenced unchecked because the loop above kept only members for which
    // it succeeds. Kinds without values still need an object, as in {"mute": {}}.
    return readKindValues(*ActionKind::caseFromName(member.key()),
                          expectObject(member.value(), valuesPath), valuesPath);
}

Uuid readId(const json& object, const std::string& objectPath) {
    const auto path = memberPath(objectPath, "id");
    const auto text = readString(object, objectPath, "id");
    const auto id = Uuid::parse(text);
    if (!id) {
        failAt(path, "invalid UUID " + quoted(text));
    }
    return *id;
}

AssignedAction readAction(const json& object, const std::string& path) {
    // The order id, kind, isEnabled decides which error is reported when several members are
    // wrong.
    auto id = readId(object, path);
    const auto kindPath = memberPath(path, "kind");
    auto kind = readKind(expectObject(requiredMember(object, path, "kind"), kindPath), kindPath);
    return {id, std::move(kind), readBoolean(object, path, "isEnabled")};
}

// An absent or null member leaves the slot empty, but once a value is there it must be a complete
// action; a faulty one fails the whole document instead of being skipped.
std::optional<AssignedAction> readSlot(const json& object, const std::string& objectPath,
                                       std::string_view name) {
    const auto* value = optionalMember(object, name);
    if (!value) {
        return std::nullopt;
    }
    const auto path = memberPath(objectPath, name);
    return readAction(expectObject(*value, path), path);
}

TrackpadCorner readCorner(const json& object, const std::string& objectPath) {
    const auto raw = readString(object, objectPath, "corner");
    const auto corner = trackpadCornerFromRawValue(raw);
    if (!corner) {
        failAt(memberPath(objectPath, "corner"), "unknown corner " + quoted(raw));
    }
    return *corner;
}

CornerAssignment readAssignment(const json& object, const std::string& path) {
    // Braced initialisers are evaluated from left to right, so a bad corner is reported before
    // problems in the slots.
    return {
        .corner = readCorner(object, path),
        .doubleTap = readSlot(object, path, "doubleTap"),
        .tripleTap = readSlot(object, path, "tripleTap"),
    };
}

AppConfiguration readConfiguration(const json& document) {
    // Checked here and not with expectObject, because with an empty path its message would not say
    // what was expected to be an object.
    if (!document.is_object()) {
        fail("", "the document is not a JSON object");
    }
    AppConfiguration configuration;
    configuration.isEnabled = readBoolean(document, "", "isEnabled");
    configuration.recognizer = readRecognizer(
        expectObject(requiredMember(document, "", "recognizer"), "recognizer"), "recognizer");
    const auto& list = expectArray(requiredMember(document, "", "assignments"), "assignments");
    for (std::size_t index = 0; index < list.size(); ++index) {
        // The index counts from zero, so the first entry is reported as "assignments[0]".
        const auto path = elementPath("assignments", index);
        configuration.assignments.push_back(readAssignment(expectObject(list[index], path), path));
    }
    return configuration;
}

// nlohmann prefixes its descriptions with an identifier like "[json.exception.parse_error.101] ".
std::string withoutExceptionId(std::string_view description) {
    if (description.starts_with("[json.exception.")) {
        // Drops everything up to and including the first "] "; a description without that ending
        // is kept whole.
        if (const auto end = description.find("] "); end != std::string_view::npos) {
            description.remove_prefix(end + 2);
        }
    }
    return std::string(description);
}

// --- Writing ---

void writeKeyCombination(const KeyCombination& combination, json& values) {
    auto modifiers = json::array();
    for (const KeyModifier modifier : combination.modifiers().inOrder()) {
        modifiers.push_back(evdevName(modifier));
    }
    values["modifiers"] = std::move(modifiers);
    values["key"] = combination.key().evdevName;
}

json writeKindValues(const ActionKind& kind) {
    auto values = json::object();
    if (const auto* openApp = kind.get<ActionKind::OpenApp>()) {
        values["name"] = openApp->name;
        if (openApp->bundleIdentifier) {
            values["bundleIdentifier"] = *openApp->bundleIdentifier;
        }
    } else if (const auto* openURL = kind.get<ActionKind::OpenURL>()) {
        values["urlString"] = openURL->urlString;
    } else if (const auto* media = kind.get<ActionKind::Media>()) {
        values["command"] = rawValue(media->command);
    } else if (const auto* snippet = kind.get<ActionKind::TextSnippet>()) {
        values["text"] = snippet->text;
    } else if (const auto* shortcut = kind.get<ActionKind::RunShortcut>()) {
        values["name"] = shortcut->name;
    } else if (const auto* pressKeys = kind.get<ActionKind::PressKeys>()) {
        writeKeyCombination(pressKeys->combination, values);
    }
    return values;
}

json writeAction(const AssignedAction& action) {
    auto kind = json::object();
    // The case name becomes the only key, giving for example {"openURL": {"urlString": "..."}},
    // the shape readKind looks for.
    kind[std::string(ActionKind::caseName(action.kind.kindCase()))] = writeKindValues(action.kind);
    return {{"id", action.id.string()}, {"kind", std::move(kind)}, {"isEnabled", action.isEnabled}};
}

json writeAssignment(const CornerAssignment& assignment) {
    json object = {{"corner", rawValue(assignment.corner)}};
    // Empty slots are omitted, and readSlot turns a missing member back into an empty slot.
    if (assignment.doubleTap) {
        object["doubleTap"] = writeAction(*assignment.doubleTap);
    }
    if (assignment.tripleTap) {
        object["tripleTap"] = writeAction(*assignment.tripleTap);
    }
    return object;
}

json writeRecognizer(const RecognizerSettings& settings) {
    return {
        {"cornerZone", settings.cornerZone},
        {"doubleTapWindow", settings.doubleTapWindow},
        {"tripleTapWindow", settings.tripleTapWindow},
        {"maximumTapDuration", settings.maximumTapDuration},
        {"maximumTapTravel", settings.maximumTapTravel},
    };
}

}  // namespace

DecodeResult decodeConfiguration(std::string_view bytes) {
    json document;
    // Syntax errors and content errors are caught apart: the parser knows no member path, so its
    // error has an empty one, while a DecodeFailure brings its own.
    try {
        document = json::parse(bytes);
    } catch (const json::exception& error) {
        return DecodeError{"", "invalid JSON: " + withoutExceptionId(error.what())};
    }
    try {
        return readConfiguration(document);
    } catch (const DecodeFailure& failure) {
        return failure.error;
    }
}

std::string encodeConfiguration(const AppConfiguration& configuration) {
    // Built as an array from the start, since a default json value is null and an empty list would
    // then be written as null, which expectArray refuses.
    auto assignments = json::array();
    for (const auto& assignment : configuration.assignments) {
        assignments.push_back(writeAssignment(assignment));
    }
    // The default json object sorts its keys, so the order of members here does not affect the
    // text.
    const json document = {
        {"isEnabled", configuration.isEnabled},
        {"recognizer", writeRecognizer(configuration.recognizer)},
        {"assignments", std::move(assignments)},
    };
    // Text that is not valid UTF-8 would make the strict writer throw; writing U+FFFD in its
    // place keeps saving infallible and the document readable.
    return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace quorelle
