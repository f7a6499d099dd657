#include "GioLaunchContext.h"

#include <gio/gdesktopappinfo.h>

namespace quorelle {
namespace {

struct NotifyingLaunchContext {
    GAppLaunchContext parent;
    StartupNotifier* notifier;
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

char* startupNotifyIdentifier(GAppLaunchContext* context, GAppInfo* info, GList* /*files*/) {
    const auto identifier = notifyingContext(context)->notifier->beginStartup(startupRequest(info));
    return identifier ? g_strdup(identifier->c_str()) : nullptr;
}

void launchFailed(GAppLaunchContext* context, const char* startupNotifyIdentifier) {
    notifyingContext(context)->notifier->startupFailed(startupNotifyIdentifier);
}

void initializeClass(gpointer classData, gpointer /*unused*/) {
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

GAppLaunchContext* newLaunchContext(StartupNotifier& notifier) {
    auto* context =
        static_cast<GAppLaunchContext*>(g_object_new(notifyingLaunchContextType(), nullptr));
    notifyingContext(context)->notifier = &notifier;
    return context;
}

}  // namespace quorelle
