/*
 * Gathers facts about the display setup, derives environment variables from them and sets those.
 * The decision is a pure function of the facts, so it can be checked without touching the
 * environment. Applying it belongs before other threads start, as setenv is not safe beside
 * concurrent getenv calls.
 */
#include "platform/linux/display_environment_linux.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace orvel::platform {

// For example, a Wayland session with DISPLAY=:0 and no GDK_BACKEND yields GDK_BACKEND=x11;
// without DISPLAY nothing is forced, since X11 could not be reached.
std::vector<std::pair<std::string, std::string>> display_environment_settings(const DisplayFacts& facts) {
  std::vector<std::pair<std::string, std::string>> settings;
  // With the NVIDIA driver the DMABUF renderer leaves windows blank.
  if (facts.nvidia_driver && !facts.dmabuf_choice_set) settings.emplace_back("WEBKIT_DISABLE_DMABUF_RENDERER", "1");
  // Wayland offers no always-on-top, which the focus window needs; X11 through XWayland does.
  if (facts.wayland_session && facts.x11_display && !facts.backend_choice_set) settings.emplace_back("GDK_BACKEND", "x11");
  return settings;
}

void apply_display_environment() {
  const auto is_set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  const char* session_type = std::getenv("XDG_SESSION_TYPE");
  std::error_code ignored;
  DisplayFacts facts;
  facts.nvidia_driver = std::filesystem::exists("/proc/driver/nvidia/version", ignored) ||
                        std::filesystem::exists("/sys/module/nvidia", ignored);
  facts.wayland_session =
      is_set("WAYLAND_DISPLAY") || (session_type != nullptr && std::string_view(session_type) == "wayland");
  facts.x11_display = is_set("DISPLAY");
  // Here even an empty value counts as the user's choice, unlike the is_set checks above.
  facts.dmabuf_choice_set = std::getenv("WEBKIT_DISABLE_DMABUF_RENDERER") != nullptr;
  facts.backend_choice_set = std::getenv("GDK_BACKEND") != nullptr;
  for (const auto& [name, value] : display_environment_settings(facts)) setenv(name.c_str(), value.c_str(), 0);
}

}  // namespace orvel::platform
