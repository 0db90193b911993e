// A D-Bus session bus of the test's own, without service activation, so each test decides which
// services exist on it (a keyring, a notification daemon, or none). It becomes this process's
// session bus; create it before anything in the process touches the bus.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "support/service_processes.h"

namespace orvel::testing::services {

class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();

  const std::string& address() const { return address_; }
  bool has_owner(const std::string& name) const;

  // gnome-keyring's Secret Service, with a fresh home and an unlocked login keyring.
  void start_secret_service();
  // gcr's prompter on this bus, drawing on the process's display: what asks the person to unlock the keyring.
  void start_unlock_prompter();
  // Locks the login keyring, as a desktop session that did not unlock it at log-in finds it.
  void lock_keyring();
  // Wait for the unlock prompt and answer it as a person would: cancel it with Escape, or type the
  // keyring's password and Enter.
  void dismiss_unlock_prompt();
  void answer_unlock_prompt();
  // python3-dbusmock's notification daemon; every call it receives is written to notification_log().
  void start_notification_daemon();
  std::filesystem::path notification_log() const { return directory_.path() / "notifications.log"; }

 private:
  // Runs xdotool's key and type commands on the prompt window once it shows, then waits for it to go.
  void type_into_unlock_prompt(const std::vector<std::vector<std::string>>& xdotool_commands);
  void start_and_wait_for(const std::string& name, const std::vector<std::string>& argv,
                          const ChildProcess::Options& options);

  TemporaryDirectory directory_;
  std::unique_ptr<ChildProcess> daemon_;
  std::vector<std::unique_ptr<ChildProcess>> services_;
  std::string address_;
  std::optional<std::string> previous_address_;
};

}  // namespace orvel::testing::services
