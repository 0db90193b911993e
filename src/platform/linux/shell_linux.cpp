// The shell on GTK 3 + WebKitGTK 4.1: one toplevel and one web view per window, all sharing one
// web context (and so local storage); the asset store is served through the "orvel" scheme.
#include "platform/linux/shell_linux.h"

#include <map>
#include <memory>
#include <stdexcept>

#include <gtk/gtk.h>
#include <libsoup/soup.h>

#include "build_settings.h"
#include "platform/linux/asset_stream_linux.h"
#include "platform/linux/display_environment_linux.h"
#include "platform/linux/download_saver_linux.h"
#include "platform/linux/frame_guard_linux.h"
#include "platform/linux/web_process_recovery_linux.h"
#include "platform/linux/web_view_drawing_linux.h"

namespace orvel::platform {
namespace {

constexpr const char* asset_scheme = "orvel";
constexpr const char* asset_host = "app";
constexpr const char* message_handler = "orvel";

// The application document's origin with a trailing "/*": the pattern of the documents that
// get the bridge script.
std::string document_pattern() { return std::string(build_settings::document_origin) + "/*"; }

bool is_application_address(const char* uri) {
  const std::string_view origin = build_settings::document_origin;
  const std::string_view address = uri != nullptr ? uri : "";
  return address.starts_with(origin) && (address.size() == origin.size() || address[origin.size()] == '/');
}

// A file the document made itself ("blob:" + its origin + "/" + id): what the page saves.
bool is_application_file(const char* uri) {
  constexpr std::string_view prefix = "blob:";
  const std::string_view address = uri != nullptr ? uri : "";
  return address.starts_with(prefix) && is_application_address(address.substr(prefix.size()).data());
}

class LinuxShell;

struct LinuxWindow {
  LinuxShell* shell = nullptr;
  WindowOptions options;
  GtkWidget* window = nullptr;
  WebKitWebView* web_view = nullptr;
  WebKitUserContentManager* content = nullptr;
};

// One pending answer to a page's message. Answering and the final release both happen on the
// main thread, whichever thread the command finished on or dropped its copy of the reply on
// (see make_pending_reply).
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;
  ~PendingReply() {
    if (!answered_) answer(CommandOutcome::fail("The command gave no answer"));
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }

  void answer(const CommandOutcome& outcome) {
    if (answered_) return;
    answered_ = true;
    if (outcome.succeeded()) {
      const std::string text = outcome.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      JSCValue* value = jsc_value_new_string(context_, text.c_str());
      webkit_script_message_reply_return_value(reply_, value);
      g_object_unref(value);
    } else {
      webkit_script_message_reply_return_error_message(reply_, outcome.failure().c_str());
    }
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  bool answered_ = false;
};

// Always queued to the default main context, never run in place: from a worker thread GLib's
// invoke would run the task right there whenever the main thread does not hold the context at
// that moment (between iterations, or after the loop has ended).
void invoke_on_main(std::function<void()> task) {
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(
      source,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(task)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

// The last reference may be dropped on any thread (a pool task's copy of the reply); the object
// is then handed to the main loop to be destroyed there, since WebKit objects are main-thread only.
std::shared_ptr<PendingReply> make_pending_reply(WebKitScriptMessageReply* reply, JSCContext* context) {
  return std::shared_ptr<PendingReply>(new PendingReply(reply, context), [](PendingReply* pending) {
    invoke_on_main([pending] { delete pending; });
  });
}

class LinuxShell final : public Shell {
 public:
  explicit LinuxShell(ShellHooks hooks) : hooks_(std::move(hooks)) {
    apply_display_environment();
    g_set_prgname(std::string(build_settings::product_name).c_str());
    g_set_application_name(std::string(build_settings::product_name).c_str());
    if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("cannot open the display");

    const std::string name(build_settings::product_name);
    gchar* data_dir = g_build_filename(g_get_user_data_dir(), name.c_str(), nullptr);
    gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), name.c_str(), nullptr);
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new("base-data-directory", data_dir,
                                                                     "base-cache-directory", cache_dir, nullptr);
    g_free(data_dir);
    g_free(cache_dir);
    context_ = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);

    // Only the application document's top frame may reach the host; every other frame loses
    // the message handlers as its window object is made.
    load_frame_guard(context_);
    webkit_web_context_register_uri_scheme(context_, asset_scheme, &LinuxShell::on_scheme_request, this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
    // Secure so the document is a secure context; CORS-enabled so fetch and EventSource from
    // it may reach the service.
    webkit_security_manager_register_uri_scheme_as_secure(security, asset_scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, asset_scheme);
    save_downloads_to_user_folder(context_);

#ifdef ORVEL_TEST_BUILD
    // Test builds only: WebKitWebDriver may drive the program (it starts it with
    // WEBKIT_INSPECTOR_SERVER set; without that variable nothing listens).
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(&LinuxShell::on_automation_started), this);
#endif

    loop_ = g_main_loop_new(nullptr, FALSE);
  }

  ~LinuxShell() override {
    while (!windows_.empty()) gtk_widget_destroy(windows_.begin()->second->window);
    g_main_loop_unref(loop_);
    if (icon_ != nullptr) g_object_unref(icon_);
    g_object_unref(context_);
  }

  std::optional<std::string> create_window(const WindowOptions& options) override {
    if (windows_.contains(options.label)) return "A window labelled " + options.label + " is already open";
    auto record = std::make_unique<LinuxWindow>();
    record->shell = this;
    record->options = options;
    build_window(*record);
    if (record->options.label == "main") main_options_ = options;
    windows_[options.label] = std::move(record);
    return std::nullopt;
  }

  bool window_exists(const std::string& label) override { return windows_.contains(label); }

  void close_window(const std::string& label) override {
    if (LinuxWindow* record = find(label)) gtk_widget_destroy(record->window);
  }

  void present_window(const std::string& label) override {
    if (LinuxWindow* record = find(label)) {
      gtk_window_deiconify(GTK_WINDOW(record->window));
      gtk_widget_show(record->window);
      gtk_window_present(GTK_WINDOW(record->window));
      gtk_widget_grab_focus(GTK_WIDGET(record->web_view));
    }
  }

  std::optional<MonitorWorkArea> monitor_of(const std::string& label) override {
    LinuxWindow* record = find(label);
    GdkWindow* gdk_window = record != nullptr ? gtk_widget_get_window(record->window) : nullptr;
    if (gdk_window == nullptr) return std::nullopt;
    return work_area(gdk_display_get_monitor_at_window(gdk_window_get_display(gdk_window), gdk_window));
  }

  std::optional<MonitorWorkArea> primary_monitor() override {
    GdkDisplay* display = gdk_display_get_default();
    return display != nullptr ? work_area(gdk_display_get_primary_monitor(display)) : std::nullopt;
  }

  bool evaluate_script(const std::string& label, const std::string& script) override {
    LinuxWindow* record = find(label);
    if (record == nullptr || record->web_view == nullptr) return false;
    webkit_web_view_evaluate_javascript(record->web_view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
    return true;
  }

  void ask(const std::string& label, const std::string& question, std::function<void(bool)> done) override {
    LinuxWindow* record = find(label);
    GtkWidget* dialog =
        gtk_message_dialog_new(record != nullptr ? GTK_WINDOW(record->window) : nullptr, GTK_DIALOG_MODAL,
                               GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", question.c_str());
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "Recusar", GTK_RESPONSE_REJECT, "Permitir", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_window_set_title(GTK_WINDOW(dialog), std::string(build_settings::product_name).c_str());
    g_signal_connect_data(
        dialog, "response",
        G_CALLBACK(+[](GtkDialog* self, gint response, gpointer data) {
          (*static_cast<std::function<void(bool)>*>(data))(response == GTK_RESPONSE_ACCEPT);
          gtk_widget_destroy(GTK_WIDGET(self));
        }),
        new std::function<void(bool)>(std::move(done)),
        [](gpointer data, GClosure*) { delete static_cast<std::function<void(bool)>*>(data); }, G_CONNECT_DEFAULT);
    gtk_widget_show_all(dialog);
  }

  std::optional<std::string> begin_drag(const std::string& label) override {
    LinuxWindow* record = find(label);
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (record == nullptr || pointer == nullptr) return "Could not start dragging the window";
    int x = 0;
    int y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    gtk_window_begin_move_drag(GTK_WINDOW(record->window), GDK_BUTTON_PRIMARY, x, y, gtk_get_current_event_time());
    return std::nullopt;
  }

  void run_on_main(std::function<void()> task) override { invoke_on_main(std::move(task)); }

  void run() override {
    if (!windows_.empty()) g_main_loop_run(loop_);
  }

  void quit() override { g_main_loop_quit(loop_); }

  LinuxWindow* find(const std::string& label) {
    const auto found = windows_.find(label);
    return found == windows_.end() ? nullptr : found->second.get();
  }

 private:
  void build_window(LinuxWindow& record) {
    const WindowOptions& options = record.options;
    record.content = webkit_user_content_manager_new();
    // The bridge script only for the application's own document, never another origin's.
    const std::string pattern = document_pattern();
    const gchar* const allowed[] = {pattern.c_str(), nullptr};
    add_script(record.content, hooks_.bridge_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, allowed);
    add_script(record.content, options.document_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, allowed);
    webkit_user_content_manager_register_script_message_handler_with_reply(record.content, message_handler, nullptr);
    g_signal_connect(record.content, (std::string("script-message-with-reply-received::") + message_handler).c_str(),
                     G_CALLBACK(&LinuxShell::on_message), &record);

    record.web_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager",
                                                   record.content, "is-controlled-by-automation", automation_, nullptr));
    g_object_unref(record.content);  // the web view holds it now
    // Dictation records from the microphone; each request goes through on_permission_request.
    webkit_settings_set_enable_media_stream(webkit_web_view_get_settings(record.web_view), TRUE);
    fit_drawing_to_machine(record.web_view);
    reload_when_web_process_dies(record.web_view);
    g_signal_connect(record.web_view, "decide-policy", G_CALLBACK(&LinuxShell::on_decide_policy), &record);
    g_signal_connect(record.web_view, "permission-request", G_CALLBACK(&LinuxShell::on_permission_request), &record);

    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    record.window = GTK_WIDGET(window);
    gtk_window_set_title(window, options.title.c_str());
    gtk_window_set_default_size(window, options.size.width, options.size.height);
    if (options.minimum_size) {
      GdkGeometry geometry{};
      geometry.min_width = options.minimum_size->width;
      geometry.min_height = options.minimum_size->height;
      gtk_window_set_geometry_hints(window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
    }
    if (!options.resizable) {
      // A window that cannot be resized takes its child's requested size.
      gtk_widget_set_size_request(GTK_WIDGET(record.web_view), options.size.width, options.size.height);
      gtk_window_set_resizable(window, FALSE);
    }
    gtk_window_set_decorated(window, options.decorated);
    if (options.transparent) {
      if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(record.window))) {
        gtk_widget_set_visual(record.window, visual);
      }
      gtk_widget_set_app_paintable(record.window, TRUE);
      const GdkRGBA clear{0, 0, 0, 0};
      webkit_web_view_set_background_color(record.web_view, &clear);
    }
    gtk_window_set_keep_above(window, options.always_on_top);
    gtk_window_set_skip_taskbar_hint(window, !options.shown_in_taskbar);
    gtk_window_set_skip_pager_hint(window, !options.shown_in_taskbar);
    if (options.on_all_workspaces) gtk_window_stick(window);
    if (!options.minimizable) {
      // Window managers offer minimising any window (a key, a menu); this one must stay up, so
      // the function is withdrawn and a minimisation that happens anyway is undone.
      g_signal_connect(window, "realize", G_CALLBACK(+[](GtkWidget* widget, gpointer) {
                         gdk_window_set_functions(gtk_widget_get_window(widget),
                                                  static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
                       }),
                       nullptr);
      g_signal_connect(window, "window-state-event",
                       G_CALLBACK(+[](GtkWidget* widget, GdkEventWindowState* event, gpointer) -> gboolean {
                         if (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) {
                           gtk_window_deiconify(GTK_WINDOW(widget));
                         }
                         return FALSE;
                       }),
                       nullptr);
    }
    gtk_window_set_focus_on_map(window, options.focused_on_creation);
    if (options.position) gtk_window_move(window, options.position->x, options.position->y);

    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(record.web_view));
    g_signal_connect(window, "destroy", G_CALLBACK(&LinuxShell::on_destroy), &record);
    g_signal_connect(window, "notify::is-active", G_CALLBACK(&LinuxShell::on_active_changed), &record);

    webkit_web_view_load_uri(record.web_view, build_settings::document_url);
    // Set before the window is mapped, decoded only now: the first page's web process is
    // already starting meanwhile.
    if (GdkPixbuf* icon = window_icon()) gtk_window_set_icon(window, icon);
    gtk_widget_show_all(record.window);
    if (options.focused_on_creation) {
      gtk_window_present(window);
      gtk_widget_grab_focus(GTK_WIDGET(record.web_view));
    }
  }

  static void add_script(WebKitUserContentManager* content, const std::string& source,
                         WebKitUserContentInjectedFrames frames, const gchar* const* allow_list = nullptr) {
    if (source.empty()) return;
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                                      allow_list, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }

  static void on_destroy(GtkWidget*, LinuxWindow* record) {
    LinuxShell* shell = record->shell;
    g_signal_handlers_disconnect_by_data(record->content, record);
    const auto found = shell->windows_.find(record->options.label);
    if (found != shell->windows_.end() && found->second.get() == record) shell->windows_.erase(found);
    // The process ends with its last window.
    if (shell->windows_.empty()) g_main_loop_quit(shell->loop_);
  }

  static void on_active_changed(GObject*, GParamSpec*, LinuxWindow* record) {
    if (record->shell->hooks_.on_focus_changed) {
      record->shell->hooks_.on_focus_changed(record->options.label, gtk_window_is_active(GTK_WINDOW(record->window)));
    }
  }

  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             LinuxWindow* record) {
    auto pending = make_pending_reply(reply, jsc_value_get_context(value));
    std::string message;
    if (jsc_value_is_string(value)) {
      gchar* text = jsc_value_to_string(value);
      message = text;
      g_free(text);
    }
    CommandReply answer = [pending](CommandOutcome outcome) {
      invoke_on_main([pending, outcome = std::move(outcome)] { pending->answer(outcome); });
    };
    // The label is that of the window whose web view sent the message; the document is the one
    // its top frame shows now (only the top frame of our own document has the page script).
    const gchar* uri = webkit_web_view_get_uri(record->web_view);
    record->shell->hooks_.on_message(MessageSender{record->options.label, uri != nullptr ? uri : ""}, std::move(message),
                                     std::move(answer));
    return TRUE;
  }

  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   LinuxWindow* record) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      // The interface opens outside links through open_url; a file it made and opens in a new
      // window (a raw PDF) is saved like any other file it made.
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      if (is_application_file(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)))) {
        webkit_policy_decision_download(decision);
      } else {
        webkit_policy_decision_ignore(decision);
      }
      return TRUE;
    }
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // The windows stay on the application document. Frames may hold only our own files and
    // empty documents (the policy's frame-src); anything else -- a link, a form, an assigned
    // location, a dropped link or file -- leaves the web view alone and, when it is an address
    // the link opener may open, goes to the default browser.
    if (is_application_address(uri) || g_strcmp0(uri, "about:blank") == 0 || g_strcmp0(uri, "about:srcdoc") == 0) {
      return FALSE;
    }
    // A file the document made is saved, never shown in place of the interface.
    if (is_application_file(uri)) {
      webkit_policy_decision_download(decision);
      return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    if (uri != nullptr && record->shell->hooks_.on_foreign_navigation) record->shell->hooks_.on_foreign_navigation(uri);
    return TRUE;
  }

  // Media capture is answered by the host (asked once, remembered); other permission requests
  // (geolocation, notifications of the web view, pointer lock ...) are refused.
  static gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, LinuxWindow* record) {
    const bool from_application = is_application_address(webkit_web_view_get_uri(view));
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request) || !from_application ||
        webkit_user_media_permission_is_for_display_device(WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request)) ||
        !record->shell->hooks_.on_media_request) {
      webkit_permission_request_deny(request);
      return TRUE;
    }
    g_object_ref(request);
    record->shell->hooks_.on_media_request(record->options.label, [request](bool allowed) {
      if (allowed) {
        webkit_permission_request_allow(request);
      } else {
        webkit_permission_request_deny(request);
      }
      g_object_unref(request);
    });
    return TRUE;
  }

  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* shell = static_cast<LinuxShell*>(data);
    std::optional<AssetResponse> response;
    // Taken from the address as sent: a strict URI parser refuses malformed escapes ("/%ZZ"),
    // which the asset server resolves like any unknown path.
    if (const auto path = asset_path(webkit_uri_scheme_request_get_uri(request))) {
      try {
        response = shell->hooks_.serve_asset(*path);
      } catch (const std::exception&) {
        response.reset();  // answered as not found below; nothing may throw into WebKit
      }
    }
    if (!response) {
      GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found");
      webkit_uri_scheme_request_finish_error(request, error);
      g_error_free(error);
      return;
    }

    GInputStream* stream = nullptr;
    gint64 length = 0;
    if (response->streamed != nullptr) {
      stream = asset_input_stream_new(*response->streamed);
      length = static_cast<gint64>(response->streamed->size);
    } else {
      length = static_cast<gint64>(response->body.size());
      auto* body = new std::string(std::move(response->body));
      GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                                 [](gpointer owned) { delete static_cast<std::string*>(owned); }, body);
      stream = g_memory_input_stream_new_from_bytes(bytes);
      g_bytes_unref(bytes);
    }
    WebKitURISchemeResponse* answer = webkit_uri_scheme_response_new(stream, length);
    webkit_uri_scheme_response_set_status(answer, 200, nullptr);
    webkit_uri_scheme_response_set_content_type(answer, response->media_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_set_content_length(headers, length);
    soup_message_headers_set_content_type(headers, response->media_type.c_str(), nullptr);
    for (const auto& [name, value] : response->headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(answer, headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, answer);
    g_object_unref(answer);
    g_object_unref(stream);
  }

  // The path of an address of the asset origin ("orvel://app/x?y#z" -> "/x"), or nothing.
  static std::optional<std::string> asset_path(const char* uri) {
    const std::string prefix = std::string(asset_scheme) + "://" + asset_host;
    const std::string_view address = uri != nullptr ? uri : "";
    if (!address.starts_with(prefix)) return std::nullopt;
    std::string_view rest = address.substr(prefix.size());
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (!rest.empty() && rest.front() != '/') return std::nullopt;  // another host ("orvel://apple/")
    return std::string(rest.empty() ? "/" : rest);
  }

  GdkPixbuf* window_icon() {
    if (icon_ == nullptr && hooks_.window_icon_png) {
      icon_ = load_icon(*hooks_.window_icon_png);
      hooks_.window_icon_png.reset();  // decoded once, even when it fails
    }
    return icon_;
  }

  static GdkPixbuf* load_icon(const std::string& png) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GdkPixbuf* icon = nullptr;
    if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) &&
        gdk_pixbuf_loader_close(loader, nullptr)) {
      icon = gdk_pixbuf_loader_get_pixbuf(loader);
      if (icon != nullptr) g_object_ref(icon);
    } else {
      gdk_pixbuf_loader_close(loader, nullptr);
    }
    g_object_unref(loader);
    return icon;
  }

  static std::optional<MonitorWorkArea> work_area(GdkMonitor* monitor) {
    if (monitor == nullptr) return std::nullopt;
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    const int scale = gdk_monitor_get_scale_factor(monitor);
    // GTK reports logical pixels; the placement works from physical ones.
    return MonitorWorkArea{area.x * scale, area.y * scale, area.width * scale, area.height * scale,
                           static_cast<double>(scale)};
  }

#ifdef ORVEL_TEST_BUILD
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, LinuxShell* shell) {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, std::string(build_settings::product_name).c_str());
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(&LinuxShell::on_automation_web_view), shell);
  }

  // The driver's browsing context becomes the main window: a fresh one under automation
  // control replaces the one start-up opened, so the driven page has the main window's bridge.
  static WebKitWebView* on_automation_web_view(WebKitAutomationSession*, LinuxShell* shell) {
    if (!shell->main_options_) return nullptr;
    shell->automation_ = true;
    const std::string label = shell->main_options_->label;
    std::unique_ptr<LinuxWindow> previous;
    if (const auto found = shell->windows_.find(label); found != shell->windows_.end()) {
      previous = std::move(found->second);
      shell->windows_.erase(found);
      g_signal_handlers_disconnect_by_data(previous->window, previous.get());
      g_signal_handlers_disconnect_by_data(previous->content, previous.get());
    }
    shell->create_window(*shell->main_options_);
    if (previous) gtk_widget_destroy(previous->window);
    LinuxWindow* record = shell->find(label);
    if (record == nullptr) return nullptr;
    // A driven program records from WebKit's stand-in microphone, so dictation runs without a device.
    webkit_settings_set_enable_mock_capture_devices(webkit_web_view_get_settings(record->web_view), TRUE);
    return record->web_view;
  }
#endif

  ShellHooks hooks_;
  WebKitWebContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GdkPixbuf* icon_ = nullptr;
  bool automation_ = false;
  std::optional<WindowOptions> main_options_;
  std::map<std::string, std::unique_ptr<LinuxWindow>> windows_;
};

}  // namespace

std::string page_post_expression() {
  return std::string("(() => { const handlers = window.webkit && window.webkit.messageHandlers;"
                     " const channel = handlers && handlers.") +
         message_handler + "; return channel ? channel.postMessage.bind(channel) : null; })()";
}

std::unique_ptr<Shell> create_shell(ShellHooks hooks) { return std::make_unique<LinuxShell>(std::move(hooks)); }

WebKitWebView* web_view_of(Shell& shell, const std::string& label) {
  LinuxWindow* record = static_cast<LinuxShell&>(shell).find(label);
  return record != nullptr ? record->web_view : nullptr;
}

GtkWindow* gtk_window_of(Shell& shell, const std::string& label) {
  LinuxWindow* record = static_cast<LinuxShell&>(shell).find(label);
  return record != nullptr ? GTK_WINDOW(record->window) : nullptr;
}

}  // namespace orvel::platform
