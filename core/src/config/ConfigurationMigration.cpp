#include "quorelle/config/ConfigurationMigration.h"

#include <cmath>

namespace quorelle {

namespace {

bool isNear(double value, double target, double tolerance) {
    return std::abs(value - target) < tolerance;
}

// Earlier versions shipped other standard tuning values; users who never changed them get
// the current ones.
void migrateRecognizer(RecognizerSettings& recognizer) {
    constexpr double kStandardCornerZone = 0.3;
    constexpr double kStandardTripleTapWindow = 0.2;
    if (isNear(recognizer.cornerZone, 0.23, 0.015)) {
        recognizer.cornerZone = kStandardCornerZone;
    }
    if (isNear(recognizer.tripleTapWindow, 0.45, 0.001)) {
        recognizer.tripleTapWindow = kStandardTripleTapWindow;
    }
    if (isNear(recognizer.tripleTapWindow, 0.25, 0.001)) {
        recognizer.tripleTapWindow = kStandardTripleTapWindow;
    }
}

void migrateSlot(std::optional<AssignedAction>& slot) {
    if (slot && slot->kind.get<ActionKind::Mute>()) {
        slot->kind = ActionKind::media(MediaCommand::mute);
    }
    // Disabled actions are never run, so they are not kept either.
    if (slot && !slot->isEnabled) {
        slot.reset();
    }
}

}  // namespace

AppConfiguration migrate(AppConfiguration configuration) {
    migrateRecognizer(configuration.recognizer);
    for (auto& assignment : configuration.assignments) {
        migrateSlot(assignment.doubleTap);
        migrateSlot(assignment.tripleTap);
    }
    return configuration;
}

}  // namespace quorelle
