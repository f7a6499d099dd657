#include "GioLaunchContext.h"

namespace {

struct QuorelleLaunchContext {
    GAppLaunchContext parent;
    char* token;
};

struct QuorelleLaunchContextClass {
    GAppLaunchContextClass parent;
};

G_DEFINE_TYPE(QuorelleLaunchContext, quorelle_launch_context, G_TYPE_APP_LAUNCH_CONTEXT)

char* startupNotifyId(GAppLaunchContext* context, GAppInfo* /*info*/, GList* /*files*/) {
    return g_strdup(reinterpret_cast<QuorelleLaunchContext*>(context)->token);
}

void finalize(GObject* object) {
    g_free(reinterpret_cast<QuorelleLaunchContext*>(object)->token);
    G_OBJECT_CLASS(quorelle_launch_context_parent_class)->finalize(object);
}

void quorelle_launch_context_class_init(QuorelleLaunchContextClass* contextClass) {
    G_OBJECT_CLASS(contextClass)->finalize = finalize;
    G_APP_LAUNCH_CONTEXT_CLASS(contextClass)->get_startup_notify_id = startupNotifyId;
}

void quorelle_launch_context_init(QuorelleLaunchContext* context) {
    context->token = nullptr;
}

}  // namespace

namespace quorelle {

GAppLaunchContext* newLaunchContext(const std::optional<std::string>& token) {
    auto* context = static_cast<QuorelleLaunchContext*>(
        g_object_new(quorelle_launch_context_get_type(), nullptr));
    auto* launchContext = G_APP_LAUNCH_CONTEXT(context);
    if (token) {
        context->token = g_strdup(token->c_str());
        // GIO puts the startup id in DESKTOP_STARTUP_ID itself.
        g_app_launch_context_setenv(launchContext, "XDG_ACTIVATION_TOKEN", token->c_str());
    }
    return launchContext;
}

}  // namespace quorelle
