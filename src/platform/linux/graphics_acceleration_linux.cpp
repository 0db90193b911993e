#include "platform/linux/graphics_acceleration_linux.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/graphics_acceleration.h"

namespace orvel::platform {

// Without a DRM node or the NVIDIA driver's devices no GPU driver can be reached, so GL (and the
// web view's WebGL) falls back to Mesa's software rasteriser.
bool software_only(const GraphicsFacts& facts) {
  return facts.software_forced || (!facts.drm_device && !facts.nvidia_device);
}

bool renders_3d_in_software() {
  std::error_code ignored;
  GraphicsFacts facts;
  facts.drm_device = !std::filesystem::is_empty("/dev/dri", ignored) && !ignored;
  facts.nvidia_device = std::filesystem::exists("/dev/nvidiactl", ignored);
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  facts.software_forced = forced != nullptr && *forced != '\0' && std::string_view(forced) != "0" &&
                          std::string_view(forced) != "false";
  return software_only(facts);
}

}  // namespace orvel::platform
