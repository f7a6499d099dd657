#include "GioLaunchContext.h"

#include <gio/gdesktopappinfo.h>

namespace quorelle {
namespace {

struct NotifyingLaunchContext {
    GAppLaunchContext parent;
    StartupNotifier* notifier;
    // The activation token asked for before the launch; null without one.
    char* token;
};

struct NotifyingLaunchContextClass {
    GAppLaunchContextClass parent;
};

GType notifyingLaunchContextType();

NotifyingLaunchContext* notifyingContext(GAppLaunchContext* context) {
    return G_TYPE_CHECK_INSTANCE_CAST(context, notifyingLaunchContextType(),
                                      NotifyingLaunchContext);
}

const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// The token, when there is one, so that both variables carry the same.
char* startupNotifyIdentifier(GAppLaunchContext* context, GAppInfo* info, GList* /*files*/) {
    NotifyingLaunchContext* notifying = notifyingContext(context);
    if (notifying->token != nullptr) {
        return g_strdup(notifying->token);
    }
    const auto identifier = notifying->notifier->beginStartup(startupRequest(info));
    return identifier ? g_strdup(identifier->c_str()) : nullptr;
}

void launchFailed(GAppLaunchContext* context, const char* startupNotifyIdentifier) {
    notifyingContext(context)->notifier->startupFailed(startupNotifyIdentifier);
}

GObjectClass* parentClass = nullptr;

void finalize(GObject* object) {
    g_free(notifyingContext(G_APP_LAUNCH_CONTEXT(object))->token);
    parentClass->finalize(object);
}

void initializeClass(gpointer classData, gpointer /*unused*/) {
    parentClass = G_OBJECT_CLASS(g_type_class_peek_parent(classData));
    G_OBJECT_CLASS(classData)->finalize = finalize;
    auto* contextClass = static_cast<GAppLaunchContextClass*>(classData);
    contextClass->get_startup_notify_id = startupNotifyIdentifier;
    contextClass->launch_failed = launchFailed;
}

GType notifyingLaunchContextType() {
    static const GType type =
        g_type_register_static_simple(G_TYPE_APP_LAUNCH_CONTEXT, "QuorelleNotifyingLaunchContext",
                                      sizeof(NotifyingLaunchContextClass), initializeClass,
                                      sizeof(NotifyingLaunchContext), nullptr, GTypeFlags{});
    return type;
}

}  // namespace

StartupRequest startupRequest(GAppInfo* info) {
    StartupRequest request{orEmpty(g_app_info_get_name(info)),
                           orEmpty(g_app_info_get_executable(info)),
                           std::nullopt,
                           {}};
    if (G_IS_DESKTOP_APP_INFO(info)) {
        GDesktopAppInfo* entry = G_DESKTOP_APP_INFO(info);
        if (const char* windowClass = g_desktop_app_info_get_startup_wm_class(entry)) {
            request.windowClass = windowClass;
        }
        request.desktopFile = orEmpty(g_desktop_app_info_get_filename(entry));
    }
    return request;
}

GAppLaunchContext* newLaunchContext(StartupNotifier& notifier, const StartupRequest& program) {
    auto* context =
        static_cast<GAppLaunchContext*>(g_object_new(notifyingLaunchContextType(), nullptr));
    NotifyingLaunchContext* notifying = notifyingContext(context);
    notifying->notifier = &notifier;
    notifying->token = nullptr;
    if (const auto token = notifier.activationToken(program)) {
        notifying->token = g_strdup(token->c_str());
        g_app_launch_context_setenv(context, "XDG_ACTIVATION_TOKEN", token->c_str());
    }
    return context;
}

}  // namespace quorelle
