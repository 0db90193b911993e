/*
 * Turns lists of permissions and capabilities into a table from each command to the window labels
 * that may call it, and supplies the built-in lists. Allowed windows go straight into the table
 * while denied ones are gathered apart and taken out at the end, so the order of the lists cannot
 * let an allow override a denial. A command named by a permission has an entry even when no window
 * was granted it, which lets a caller tell an unknown command from a forbidden one.
 */
#include "config/capabilities.h"

#include <stdexcept>

namespace orvel {

CapabilityTable CapabilityTable::resolve(const std::vector<Permission>& permissions,
                                         const std::vector<Capability>& capabilities) {
  CapabilityTable table;
  // Points into the caller's vector, which stays unchanged during the call. If two permissions
  // share an identifier, the later one is found here, though the commands of both become known.
  std::map<std::string, const Permission*> by_identifier;
  for (const Permission& permission : permissions) {
    by_identifier[permission.identifier] = &permission;
    // The bare index creates an empty set: the command is known but allowed nowhere until a
    // capability grants it.
    for (const std::string& command : permission.commands) table.windows_by_command_[command];
  }

  std::map<std::string, std::set<std::string, std::less<>>> denied;  // command -> windows
  for (const Capability& capability : capabilities) {
    for (const std::string& identifier : capability.permissions) {
      const auto found = by_identifier.find(identifier);
      if (found == by_identifier.end()) throw std::invalid_argument("unknown permission " + identifier);
      for (const std::string& command : found->second->commands) {
        auto& windows = found->second->deny ? denied[command] : table.windows_by_command_[command];
        for (const std::string& window : capability.windows) windows.insert(window);
      }
    }
  }
  // Every denied command already has an entry from the first loop, so indexing adds none, and
  // erasing a label that was never allowed does nothing.
  for (const auto& [command, windows] : denied) {
    for (const std::string& window : windows) table.windows_by_command_[command].erase(window);
  }
  return table;
}

bool CapabilityTable::allows(std::string_view command, std::string_view window_label) const {
  const auto found = windows_by_command_.find(command);
  return found != windows_by_command_.end() && found->second.contains(window_label);
}

CapabilityTable built_in_capabilities() {
  std::vector<Permission> permissions = {
      // The shell's default core set: of its operations only the release of resource
      // handles reaches the host; events are delivered by the page-side script.
      {"core:default", {"resource_close"}},
      {"core:window:allow-start-dragging", {"start_dragging"}},
      {"notification:default", {"notification_permission", "notification_request", "notification_show"}},
      {"opener:allow-open-url", {"open_url"}},
      {"updater:default", {"update_check", "update_download_and_install"}},
  };
  for (const char* command : {"delete_session", "focus_widget_action", "read_session", "reset_media_access", "restart_app",
                              "schedule_focus", "set_focus_widget", "write_session"}) {
    std::string name = command;
    std::string dashed = name;
    // "read_session" becomes "read-session", which yields "allow-read-session" and
    // "deny-read-session", both covering the command read_session.
    for (char& c : dashed) c = c == '_' ? '-' : c;
    permissions.push_back({"allow-" + dashed, {name}});
    permissions.push_back({"deny-" + dashed, {name}, true});
  }

  const std::vector<Capability> capabilities = {
      {"main",
       {"main"},
       {"core:default", "allow-read-session", "allow-write-session", "allow-delete-session", "allow-set-focus-widget",
        "allow-schedule-focus", "allow-restart-app", "allow-reset-media-access", "notification:default",
        "opener:allow-open-url", "updater:default"}},
      {"focus", {"focus"}, {"core:default", "allow-focus-widget-action", "core:window:allow-start-dragging"}},
  };
  return CapabilityTable::resolve(permissions, capabilities);
}

}  // namespace orvel
