/*
 * Checks the choice between GPU and software rendering as a table of device facts and expected
 * answers.
 */
#include <gtest/gtest.h>

#include "platform/linux/graphics_acceleration_linux.h"

namespace orvel::platform {
namespace {

// Either kind of device is enough to avoid software rendering, but forcing it wins even when a
// device is present, as the last row shows.
TEST(GraphicsAccelerationTest, SoftwareOnlyWhenNoGpuDeviceIsReachableOrSoftwareIsForced) {
  const struct {
    const char* name;
    GraphicsFacts facts;
    bool software;
  } cases[] = {
      {"no device at all (a virtual machine, a container, a headless server)", {}, true},
      {"a DRM node", {.drm_device = true}, false},
      {"the NVIDIA driver's devices only", {.nvidia_device = true}, false},
      {"a DRM node, software forced", {.drm_device = true, .software_forced = true}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(software_only(c.facts), c.software) << c.name;
}

}  // namespace
}  // namespace orvel::platform
