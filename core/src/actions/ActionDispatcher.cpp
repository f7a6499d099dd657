/*
 * Carries out the action assigned to a gesture. Control enters through run, which first asks
 * whether the desktop has the channel this kind of action needs, then hands the work to a helper
 * for keys, pasting, application history or shortcuts, or opens the address or application itself.
 * Kinds that send keys straight from run must also pass the trust check there. A refused channel,
 * missing trust, or an address or application that cannot be opened ends in the alert sound, so a
 * failed gesture is not silent.
 */
#include "quorelle/actions/ActionDispatcher.h"

#include <algorithm>
#include <cctype>

#include "quorelle/actions/MissingAccessibility.h"
#include "quorelle/config/ActionTextLimits.h"
#include "quorelle/config/DisplayText.h"

namespace quorelle {

// The ports are shared by the helpers, while each moved part of settings goes to exactly one of
// them. The paster also receives keyboard_, because it sends its paste keys through
// sendKeyboardShortcut.
ActionDispatcher::ActionDispatcher(ActionPorts ports, MainQueue& queue, Logger& logger,
                                   Settings settings)
    : ports_(ports),
      logger_(logger, "Quorelle", "Actions"),
      history_(ports.workspace, ports.sound, queue, std::move(settings.ownIdentifier)),
      keyboard_({ports.keys, ports.inputSources, ports.hotKeys, ports.workspace, ports.trust,
                 ports.sound},
                std::move(settings.searchApplication)),
      appSwitcher_(ports.keys, ports.workspace, queue),
      paster_({ports.pasteboard, ports.primarySelection, ports.workspace, ports.trust, ports.sound},
              keyboard_, queue),
      applications_(ports.applicationSources),
      shortcuts_(ports.processes, std::move(settings.shortcutsToolPath)) {}

void ActionDispatcher::run(const AssignedAction& action, const TrackpadGesture& /*gesture*/) {
    const ActionKind& kind = action.kind;
    // The channel is checked before trust, so that an action this desktop cannot perform does not
    // ask the user for a permission that would not help.
    if (!checkChannel(kind)) {
        return;
    }
    switch (kind.kindCase()) {
        case ActionKind::Case::openApp:
            openApplication(*kind.get<ActionKind::OpenApp>());
            break;
        case ActionKind::Case::openURL:
            openURL(kind.get<ActionKind::OpenURL>()->urlString);
            break;
        case ActionKind::Case::media:
            // Trust is checked here because pressMediaKey posts its events without asking. The
            // paster and the search action make the same check themselves, and switching
            // applications or input sources posts no keys.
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
                appSwitcher_.open();
            }
            break;
        case ActionKind::Case::nextInputSource:
            keyboard_.changeKeyboardLanguage();
            break;
        case ActionKind::Case::showSpotlightSearch:
            keyboard_.showSpotlightSearch();
            break;
        case ActionKind::Case::pressKeys:
            if (checkTrust()) {
                keyboard_.pressKeyCombination(kind.get<ActionKind::PressKeys>()->combination);
            }
            break;
    }
}

// "mailto:" and "tel:" addresses have no "//"; a scheme counts when the desktop can open it, so
// that "localhost:8080" or "example.org:8443/a" are still taken for web addresses.
bool ActionDispatcher::hasOwnScheme(const std::string& text) const {
    if (text.find("://") != std::string::npos) {
        return true;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    const std::string scheme = text.substr(0, colon);
    const bool isSchemeSyntax = std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
    // Syntax alone does not settle it: "localhost" and "example.org" are both well-formed schemes,
    // so the workspace has the last word. A text such as "a/b:c" fails earlier, because of the
    // slash.
    return isSchemeSyntax && ports_.workspace.canOpenScheme(scheme);
}

// The picker refuses what cannot be opened as written, but a hand-edited document may hold it.
void ActionDispatcher::openURL(const std::string& urlString) {
    std::string text = trimmedWhitespace(urlString);
    if (text.empty() || addressProblem(text)) {
        ports_.sound.play();
        return;
    }
    if (!hasOwnScheme(text)) {
        text.insert(0, "https://");
    }
    if (!ports_.workspace.openURL(text)) {
        ports_.sound.play();
    }
}

void ActionDispatcher::reportMissingAccessibility() {
    quorelle::reportMissingAccessibility(ports_.trust, ports_.sound);
}

// The log entry names both keys that were tried, the name and, where there is one, the identifier.
// If the application is found but fails to open, there is just the sound.
void ActionDispatcher::openApplication(const ActionKind::OpenApp& app) {
    const auto location = applicationLocation(app);
    if (!location) {
        std::string known = "No installed application is called \"" + app.name + "\"";
        if (app.bundleIdentifier) {
            known += " or has the identifier " + *app.bundleIdentifier;
        }
        logger_.error(known + ": nothing to open");
        ports_.sound.play();
        return;
    }
    if (!ports_.workspace.openApplication(*location)) {
        ports_.sound.play();
    }
}

// Looks up the stored identifier first, since that needs no listing of the installed applications.
// The name search is the fallback and returns nothing when no entry matches.
std::optional<std::filesystem::path> ActionDispatcher::applicationLocation(
    const ActionKind::OpenApp& app) {
    if (app.bundleIdentifier) {
        if (auto location = ports_.workspace.applicationLocation(*app.bundleIdentifier)) {
            return location;
        }
    }
    // The stored identifier is unknown here (or there is none): find the application by its
    // exact name instead.
    const std::vector<InstalledApplication> applications = applications_.loadApplications();
    // The comparison is exact, including case. If several applications share the name, the first
    // in the catalog's order is taken.
    const auto match = std::find_if(
        applications.begin(), applications.end(),
        [&app](const InstalledApplication& application) { return application.name == app.name; });
    if (match == applications.end()) {
        return std::nullopt;
    }
    return match->url;
}

// Returns true when nothing is missing. Otherwise it logs the reason and plays the sound itself,
// so the caller has nothing left to do but stop.
bool ActionDispatcher::checkChannel(const ActionKind& kind) {
    const std::optional<std::string> missing = ports_.channels.missingChannel(kind.kindCase());
    if (!missing) {
        return true;
    }
    logger_.info(kind.title() + " cannot work on this desktop: " + *missing);
    ports_.sound.play();
    return false;
}

// Readies key input and reports a refusal, including the prompt and the sound. Callers simply skip
// their action on false; a second report would play the sound twice.
bool ActionDispatcher::checkTrust() {
    if (ports_.trust.prepareInputSynthesis()) {
        return true;
    }
    reportMissingAccessibility();
    return false;
}

}  // namespace quorelle
