// Loaded by every web process of the program: takes the way to the host away from every realm
// but the application document's own top frame. It acts when a frame's window object is made,
// before any script of that document runs, so it also covers what user scripts do not reach: a
// child frame's first empty document (what a srcdoc child shows before it loads) and the window a
// same-origin child keeps when it goes on from there.
#include <string>

#include <gmodule.h>
#include <webkit2/webkit-web-extension.h>

namespace {

// window.webkit itself cannot be removed, but the accessor of messageHandlers lives on this
// realm's own prototype of it; deleting it there leaves every other realm alone.
constexpr const char* guard_script = R"js((function (origin) {
  if (window === window.top && location.origin === origin) return;
  try {
    const namespace = window.webkit;
    if (namespace) delete Object.getPrototypeOf(namespace).messageHandlers;
  } catch (error) {}
}))js";

std::string document_origin;

void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage*, WebKitFrame* frame, gpointer) {
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
  JSCValue* guard = jsc_context_evaluate(context, guard_script, -1);
  JSCValue* done = jsc_value_function_call(guard, G_TYPE_STRING, document_origin.c_str(), G_TYPE_NONE);
  g_object_unref(done);
  g_object_unref(guard);
  jsc_context_clear_exception(context);
  g_object_unref(context);
}

}  // namespace

// The host passes the application document's origin as the initialization data.
extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension*,
                                                                                const GVariant* user_data) {
  auto* data = const_cast<GVariant*>(user_data);
  if (data != nullptr && g_variant_is_of_type(data, G_VARIANT_TYPE_STRING)) {
    document_origin = g_variant_get_string(data, nullptr);
  }
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(on_window_object_cleared),
                   nullptr);
}
