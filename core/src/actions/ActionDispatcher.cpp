#include "quorelle/actions/ActionDispatcher.h"

#include <algorithm>

#include "quorelle/actions/MissingAccessibility.h"
#include "quorelle/config/DisplayText.h"

namespace quorelle {

ActionDispatcher::ActionDispatcher(ActionPorts ports, MainQueue& queue, Settings settings)
    : ports_(ports),
      history_(ports.workspace, queue, std::move(settings.ownIdentifier)),
      keyboard_({ports.keys, ports.inputSources, ports.hotKeys, ports.workspace, ports.trust,
                 ports.sound},
                queue, std::move(settings.searchApplication)),
      paster_(ports.pasteboard, keyboard_, ports.trust, ports.sound, queue),
      applications_(ports.applicationSources),
      shortcuts_(ports.processes, std::move(settings.shortcutsToolPath)) {}

void ActionDispatcher::run(const AssignedAction& action, const TrackpadGesture& /*gesture*/) {
    const ActionKind& kind = action.kind;
    switch (kind.kindCase()) {
        case ActionKind::Case::openApp:
            openApplication(*kind.get<ActionKind::OpenApp>());
            break;
        case ActionKind::Case::openURL:
            openURL(kind.get<ActionKind::OpenURL>()->urlString);
            break;
        case ActionKind::Case::media:
            if (checkTrust()) {
                keyboard_.pressMediaKey(mediaKeyType(kind.get<ActionKind::Media>()->command));
            }
            break;
        case ActionKind::Case::mute:
            if (checkTrust()) {
                keyboard_.pressMediaKey(mediaKeyType(MediaCommand::mute));
            }
            break;
        case ActionKind::Case::textSnippet:
            paster_.pasteTextSnippet(kind.get<ActionKind::TextSnippet>()->text);
            break;
        case ActionKind::Case::runShortcut:
            shortcuts_.runShortcut(kind.get<ActionKind::RunShortcut>()->name);
            break;
        case ActionKind::Case::switchApps:
            history_.activatePreviousApplication();
            break;
        case ActionKind::Case::showAppSwitcher:
            if (checkTrust()) {
                keyboard_.holdAppSwitcher();
            }
            break;
        case ActionKind::Case::nextInputSource:
            keyboard_.changeKeyboardLanguage();
            break;
        case ActionKind::Case::showSpotlightSearch:
            keyboard_.showSpotlightSearch();
            break;
    }
}

void ActionDispatcher::openURL(const std::string& urlString) {
    std::string text = trimmedWhitespace(urlString);
    if (text.empty()) {
        ports_.sound.play();
        return;
    }
    if (text.find("://") == std::string::npos) {
        text.insert(0, "https://");
    }
    if (!ports_.workspace.openURL(text)) {
        ports_.sound.play();
    }
}

void ActionDispatcher::reportMissingAccessibility() {
    quorelle::reportMissingAccessibility(ports_.trust, ports_.sound);
}

void ActionDispatcher::openApplication(const ActionKind::OpenApp& app) {
    if (app.bundleIdentifier) {
        if (const auto location = ports_.workspace.applicationLocation(*app.bundleIdentifier)) {
            ports_.workspace.openApplication(*location);
            return;
        }
    }
    // The stored identifier is unknown here (or there is none): find the application by its
    // exact name instead.
    const std::vector<InstalledApplication> applications = applications_.loadApplications();
    const auto match = std::find_if(
        applications.begin(), applications.end(),
        [&app](const InstalledApplication& application) { return application.name == app.name; });
    if (match != applications.end()) {
        ports_.workspace.openApplication(match->url);
    }
}

bool ActionDispatcher::checkTrust() {
    if (ports_.trust.isTrusted()) {
        return true;
    }
    reportMissingAccessibility();
    return false;
}

}  // namespace quorelle
