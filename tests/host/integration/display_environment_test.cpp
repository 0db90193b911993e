/*
 * Compares what display_environment_settings returns for a set of session facts with the exact
 * list of variables it should set, one table row for each combination.
 */
#include <gtest/gtest.h>

#include "platform/linux/display_environment_linux.h"

namespace orvel::platform {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

TEST(DisplayEnvironmentTest, WorksAroundKnownPitfallsUnlessTheUserChoseOtherwise) {
  const Settings dmabuf_off = {{"WEBKIT_DISABLE_DMABUF_RENDERER", "1"}};
  const Settings x11 = {{"GDK_BACKEND", "x11"}};
  const struct {
    const char* name;
    // Facts a row leaves out keep their defaults. The two Wayland rows show that x11 is chosen
    // when an X display is also present, while Wayland alone gets no setting.
    DisplayFacts facts;
    Settings expected;
  } cases[] = {
      {"plain X11 session", {}, {}},
      {"NVIDIA driver", {.nvidia_driver = true}, dmabuf_off},
      {"NVIDIA driver, user chose the renderer", {.nvidia_driver = true, .dmabuf_choice_set = true}, {}},
      {"Wayland with XWayland", {.wayland_session = true, .x11_display = true}, x11},
      {"Wayland without XWayland", {.wayland_session = true}, {}},
      {"Wayland, user chose the backend", {.wayland_session = true, .x11_display = true, .backend_choice_set = true}, {}},
  };
  for (const auto& c : cases) {
    // Ordered lists are compared, so an extra variable fails as much as a missing one.
    EXPECT_EQ(display_environment_settings(c.facts), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace orvel::platform
