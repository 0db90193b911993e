// The window-and-web-view shell: windows labelled "main" and "focus", each with its own web
// view, the asset scheme, the script bridge and the event loop. Pure C++; each OS implements
// create_shell in its own folder. Every method runs on the main thread except run_on_main.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "assets/asset_server.h"
#include "main/command_outcome.h"
#include "main/message_sender.h"

namespace orvel::platform {

struct WindowPosition {
  int x = 0;  // logical pixels
  int y = 0;
};

struct MonitorWorkArea {
  int x = 0;  // physical pixels; x and y may be negative
  int y = 0;
  int width = 0;
  int height = 0;
  double scale_factor = 1.0;
};

struct WindowSize {
  int width = 0;  // logical pixels
  int height = 0;
};

struct WindowOptions {
  std::string label;
  std::string title;
  WindowSize size;
  std::optional<WindowSize> minimum_size;
  std::optional<WindowPosition> position;  // none: the window system places it
  bool decorated = true;
  bool resizable = true;
  bool minimizable = true;  // false: no minimise button, and the window manager may not minimise it
  bool transparent = false;
  bool always_on_top = false;
  bool shown_in_taskbar = true;
  bool on_all_workspaces = false;
  bool focused_on_creation = true;
  std::string document_script;  // runs before the document's own scripts on every load; may be empty
};

struct ShellHooks {
  // The page-side bridge script, run at document start in the top frame of the application
  // document only (never in another origin's document nor in subframes).
  std::string bridge_script;
  // A bridge message: the sender's window label and top document come from the web view, never
  // from the message. `reply` may be called from any thread; it answers on the main thread.
  std::function<void(MessageSender sender, std::string message, CommandReply reply)> on_message;
  std::function<std::optional<AssetResponse>(std::string_view path)> serve_asset;
  std::function<void(const std::string& window_label, bool focused)> on_focus_changed;
  // A top-level navigation away from the application document, which the shell has refused;
  // the address may go to the default browser instead.
  std::function<void(const std::string& url)> on_foreign_navigation;
  // The person's answer to the document's request for the microphone or camera, asked once
  // and remembered by the caller; `answer` runs on the main thread.
  std::function<void(const std::string& window_label, std::function<void(bool allowed)> answer)> on_media_request;
  std::optional<std::string> window_icon_png;  // the largest embedded icon, when there is one
};

class Shell {
 public:
  virtual ~Shell() = default;

  // The error text when the window could not be created.
  virtual std::optional<std::string> create_window(const WindowOptions& options) = 0;
  virtual bool window_exists(const std::string& label) = 0;
  virtual void close_window(const std::string& label) = 0;
  // Restores a minimised window, shows it and gives it the keyboard focus.
  virtual void present_window(const std::string& label) = 0;
  virtual std::optional<MonitorWorkArea> monitor_of(const std::string& label) = 0;
  virtual std::optional<MonitorWorkArea> primary_monitor() = 0;
  // Runs a script in the top frame of that window's page only; false when there is no such page.
  virtual bool evaluate_script(const std::string& label, const std::string& script) = 0;
  // Asks the person a yes-or-no question in a native dialog over that window; `done` runs on the
  // main thread with the answer (closing the dialog counts as no).
  virtual void ask(const std::string& label, const std::string& question, std::function<void(bool yes)> done) = 0;
  // Starts moving the window with the pointer, as a title bar would.
  virtual std::optional<std::string> begin_drag(const std::string& label) = 0;

  virtual void run_on_main(std::function<void()> task) = 0;  // any thread
  // Runs the event loop until the last window closes or quit is called.
  virtual void run() = 0;
  virtual void quit() = 0;
};

// The JavaScript expression the page-side bridge script evaluates, at injection, to the function
// that posts one message text to the host and returns a promise of the reply text; it gives
// null where the web view offers no channel.
std::string page_post_expression();

// Initialises the windowing system; throws std::runtime_error when it cannot.
std::unique_ptr<Shell> create_shell(ShellHooks hooks);

}  // namespace orvel::platform
