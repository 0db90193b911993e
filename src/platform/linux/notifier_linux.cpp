// Freedesktop notifications over GDBus (org.freedesktop.Notifications on the session bus).
#include <gio/gio.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/notifier.h"

namespace orvel::platform {
namespace {

// Sends desktop notifications with blocking D-Bus calls on the caller's thread, while a keeper
// thread looks after what must outlive each call. After a successful Notify, show() hands its
// connection reference and the server's id to the keeper, which subscribes to the closing signal
// and arms a timer. Whichever fires first releases the entry, and shutdown releases those left.
// The list of entries is touched only on the keeper thread, so it needs no lock.
constexpr const char* bus_name = "org.freedesktop.Notifications";
constexpr const char* object_path = "/org/freedesktop/Notifications";
constexpr const char* interface_name = "org.freedesktop.Notifications";
constexpr int call_timeout_ms = 5000;
// Some servers drop a notification whose sender left the bus, so its connection is held until the
// server reports it closed, but never longer than this.
constexpr guint keep_alive_seconds = 15 * 60;

class FreedesktopNotifier final : public Notifier {
 public:
  FreedesktopNotifier() : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
    keeper_ = std::thread([this] {
      // Signal subscriptions deliver to the subscribing thread's default context; without this
      // push the closing signals would go to the global one instead of this loop.
      g_main_context_push_thread_default(context_);
      g_main_loop_run(loop_);
      // Runs here once the loop has ended, so leftover entries are unsubscribed on the thread that
      // subscribed them.
      release_all();
      g_main_context_pop_thread_default(context_);
    });
  }

  ~FreedesktopNotifier() override {
    // Queued rather than called directly: a quit that came before g_main_loop_run started would be
    // lost, since run marks the loop as running again, and join would hang. Entries queued earlier
    // are registered first and then released.
    g_main_context_invoke(
        context_,
        [](gpointer loop) {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_);
    keeper_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }

  bool server_available() override {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return false;
    // A reply of another type than four strings counts as an error, so null covers a missing
    // server, a timeout and a malformed answer alike.
    GVariant* answer = g_dbus_connection_call_sync(bus, bus_name, object_path, interface_name, "GetServerInformation",
                                                   nullptr, G_VARIANT_TYPE("(ssss)"), G_DBUS_CALL_FLAGS_NONE,
                                                   call_timeout_ms, nullptr, nullptr);
    g_object_unref(bus);
    if (!answer) return false;
    g_variant_unref(answer);
    return true;
  }

  bool show(const DesktopNotification& notification) override {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return false;
    const NotificationSender& sender = notification.sender;
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    if (!sender.desktop_entry.empty()) {
      g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(sender.desktop_entry.c_str()));
    }
    // The 0 replaces no earlier notification, the empty array offers no actions and -1 leaves the
    // expiry to the server. The call consumes the floating tuple, so it is not released here, even
    // on failure.
    GVariant* arguments = g_variant_new("(susss@as@a{sv}i)", sender.app_name.c_str(), 0u, sender.icon.c_str(),
                                        notification.title.c_str(), notification.body.c_str(),
                                        g_variant_new_strv(nullptr, 0), g_variant_builder_end(&hints), -1);
    GVariant* answer =
        g_dbus_connection_call_sync(bus, bus_name, object_path, interface_name, "Notify", arguments,
                                    G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, call_timeout_ms, nullptr, nullptr);
    if (!answer) {
      g_object_unref(bus);
      return false;
    }
    guint32 id = 0;
    g_variant_get(answer, "(u)", &id);
    g_variant_unref(answer);
    // The bus reference passes to the keeper here, so unlike the failure path this one must not
    // drop it.
    hold_until_closed(bus, id);
    return true;
  }

 private:
  struct Held {
    FreedesktopNotifier* owner;
    GDBusConnection* bus;
    guint32 id;
    guint subscription = 0;
    GSource* timeout = nullptr;
  };

  // Takes over the reference on `bus`.
  void hold_until_closed(GDBusConnection* bus, guint32 id) {
    auto* held = new Held{this, bus, id};
    g_main_context_invoke(
        context_,
        [](gpointer data) {
          auto* held = static_cast<Held*>(data);
          held->owner->held_.push_back(held);
          held->subscription = g_dbus_connection_signal_subscribe(
              held->bus, bus_name, interface_name, "NotificationClosed", object_path, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
              [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                 gpointer data) {
                auto* held = static_cast<Held*>(data);
                // Stays 0 when the signal's body has an unexpected type; servers do not give out 0
                // as an id, so nothing matches.
                guint32 closed_id = 0, reason = 0;
                if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)")))
                  g_variant_get(parameters, "(uu)", &closed_id, &reason);
                // Each entry hears every closing on the bus. With 7 and 8 held, closing 7 runs
                // both callbacks but releases only the first.
                if (closed_id == held->id) held->owner->release(held);
              },
              held, nullptr);
          held->timeout = g_timeout_source_new_seconds(keep_alive_seconds);
          g_source_set_callback(
              held->timeout,
              [](gpointer data) {
                auto* held = static_cast<Held*>(data);
                held->owner->release(held);
                return G_SOURCE_REMOVE;
              },
              held, nullptr);
          g_source_attach(held->timeout, held->owner->context_);
          return G_SOURCE_REMOVE;
        },
        held);
  }

  // Keeper thread only.
  void release(Held* held) {
    std::erase(held_, held);
    g_dbus_connection_signal_unsubscribe(held->bus, held->subscription);
    // Cancels the timer when the signal came first, and is harmless when called from the timer's
    // own callback. The unref then drops the reference kept since its creation.
    g_source_destroy(held->timeout);
    g_source_unref(held->timeout);
    g_object_unref(held->bus);
    delete held;
  }

  void release_all() {
    while (!held_.empty()) release(held_.back());
  }

  // Declared before the loop because members are initialised in this order and the loop is built
  // on the context.
  GMainContext* context_;
  GMainLoop* loop_;
  std::vector<Held*> held_;
  std::thread keeper_;
};

}  // namespace

std::unique_ptr<Notifier> create_system_notifier() { return std::make_unique<FreedesktopNotifier>(); }

}  // namespace orvel::platform
