/*
 * Runs a private D-Bus daemon with helper services on it, and drives the keyring's unlock prompt
 * through xdotool. The constructor starts the daemon, reads its address and puts that into the
 * environment; the start methods then add services and return once their bus name has an owner.
 * Locking needs the secret service running, and the prompt methods need a prompt about to appear.
 * Waits that run out throw, so a test stops at the step that failed.
 */
#include "support/private_session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>

namespace orvel::testing::services {
namespace {

// @DIR@ is filled in by the constructor. The daemon makes its socket in that directory, and the
// policy lets any client own any name and send to any destination.
constexpr const char* bus_configuration =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=@DIR@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Shared by start_secret_service(), which creates the keyring with it, and answer_unlock_prompt(),
// which types it; the two must stay the same.
constexpr const char* keyring_password = "test keyring password";

}  // namespace

PrivateSessionBus::PrivateSessionBus() {
  std::string configuration = bus_configuration;
  // 5 is the length of "@DIR@".
  configuration.replace(configuration.find("@DIR@"), 5, directory_.path().string());
  write_text_file(directory_.path() / "bus.conf", configuration);
  const auto address_file = directory_.path() / "address";
  daemon_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"dbus-daemon", "--config-file=" + (directory_.path() / "bus.conf").string(), "--nofork",
                               "--print-address=1"},
      ChildProcess::Options{.output = address_file});
  // The file may be missing or half written at first, so wait for the newline that ends the
  // address. A throw here leaves the environment untouched, as it is changed only at the end.
  if (!wait_until([&] { return read_text_file(address_file).find('\n') != std::string::npos; })) {
    throw std::runtime_error("the test bus did not start");
  }
  const std::string printed = read_text_file(address_file);
  address_ = printed.substr(0, printed.find('\n'));
  // Remembered so that the destructor can tell a variable that was set from one that was not, and
  // put back or remove it accordingly.
  if (const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS")) previous_address_ = previous;
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

PrivateSessionBus::~PrivateSessionBus() {
  // The services are clients of the bus, so they stop before its daemon. directory_ is a member
  // and is removed after this body, when nothing started here still writes to it.
  services_.clear();
  daemon_.reset();
  if (previous_address_) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", previous_address_->c_str(), 1);
  } else {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

// gdbus prints "(true,)" or "(false,)". A call that fails outright prints no such answer and so
// counts as no owner, which lets start_and_wait_for() poll while a service comes up.
bool PrivateSessionBus::has_owner(const std::string& name) const {
  auto run = run_program({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                          "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner", name},
                         {}, {{"DBUS_SESSION_BUS_ADDRESS", address_}});
  return run.output.find("true") != std::string::npos;
}

void PrivateSessionBus::start_secret_service() {
  const auto home = directory_.path() / "home";
  const auto runtime = directory_.path() / "runtime";
  std::filesystem::create_directories(home / ".local/share");
  std::filesystem::create_directories(runtime);
  ::chmod(runtime.c_str(), 0700);
  // With a password on standard input the daemon creates and unlocks the login keyring without asking.
  start_and_wait_for("org.freedesktop.secrets",
                     {"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
                     {.environment = {{"HOME", home.string()},
                                      {"XDG_DATA_HOME", (home / ".local/share").string()},
                                      {"XDG_CONFIG_HOME", (home / ".config").string()},
                                      {"XDG_RUNTIME_DIR", runtime.string()},
                                      {"DBUS_SESSION_BUS_ADDRESS", address_}},
                      .input = keyring_password,
                      .output = directory_.path() / "keyring.log"});
}

void PrivateSessionBus::start_unlock_prompter() {
  start_and_wait_for("org.gnome.keyring.SystemPrompter", {"/usr/libexec/gcr-prompter"},
                     {.environment = {{"DBUS_SESSION_BUS_ADDRESS", address_},
                                      {"GDK_BACKEND", "x11"},
                                      {"NO_AT_BRIDGE", "1"}},
                      .output = directory_.path() / "prompter.log"});
}

void PrivateSessionBus::lock_keyring() {
  auto run = run_program({"gdbus", "call", "--session", "--dest", "org.freedesktop.secrets", "--object-path",
                          "/org/freedesktop/secrets", "--method", "org.freedesktop.Secret.Service.Lock",
                          "[objectpath '/org/freedesktop/secrets/collection/login']"},
                         {}, {{"DBUS_SESSION_BUS_ADDRESS", address_}});
  if (run.exit_code != 0) throw std::runtime_error("the keyring did not lock: " + run.output);
}

void PrivateSessionBus::dismiss_unlock_prompt() { type_into_unlock_prompt({{"key", "Escape"}}); }

void PrivateSessionBus::answer_unlock_prompt() {
  type_into_unlock_prompt({{"type", "--delay", "10", keyring_password}, {"key", "Return"}});
}

void PrivateSessionBus::type_into_unlock_prompt(const std::vector<std::vector<std::string>>& xdotool_commands) {
  const std::vector<std::string> find = {"xdotool", "search", "--onlyvisible", "--class", "gcr-prompter"};
  std::string window;
  if (!wait_until([&] {
        window = run_program(find).output;
        // The search prints one window id per line; the first is used. Empty output gives an empty
        // string, so the wait goes on.
        window = window.substr(0, window.find('\n'));
        return !window.empty();
      })) {
    throw std::runtime_error("no unlock prompt appeared");
  }
  // Keys go to the focused window; a window that is not yet viewable refuses the focus, so ask again.
  const bool focused = wait_until([&] {
    run_program({"xdotool", "windowfocus", window});
    // The output ends in a newline, so the id is compared as a prefix.
    return run_program({"xdotool", "getwindowfocus"}).output.starts_with(window);
  });
  if (!focused) throw std::runtime_error("the unlock prompt did not take the focus");
  // The commands name no window, so xdotool sends the keys to whichever has the focus; that is why
  // the focus is confirmed first.
  for (const auto& command : xdotool_commands) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), command.begin(), command.end());
    run_program(argv);
  }
  if (!wait_until([&] { return run_program(find).output.empty(); })) {
    throw std::runtime_error("the unlock prompt stayed");
  }
}

void PrivateSessionBus::start_notification_daemon() {
  // Debian's interpreter: the python3 first on PATH may lack dbusmock.
  start_and_wait_for(
      "org.freedesktop.Notifications",
      {"/usr/bin/python3", "-m", "dbusmock", "--template", "notification_daemon", "-l", notification_log().string()},
      {.environment = {{"DBUS_SESSION_BUS_ADDRESS", address_}}, .output = directory_.path() / "dbusmock.out"});
}

void PrivateSessionBus::start_and_wait_for(const std::string& name, const std::vector<std::string>& argv,
                                           const ChildProcess::Options& options) {
  // Stored before the wait, so a service that never takes its name is still stopped by the
  // destructor.
  services_.push_back(std::make_unique<ChildProcess>(argv, options));
  if (!wait_until([&] { return has_owner(name); })) throw std::runtime_error(name + " did not appear on the test bus");
}

}  // namespace orvel::testing::services
