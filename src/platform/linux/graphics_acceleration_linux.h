// The facts behind renders_3d_in_software on Linux, separated so that every case can be tested.
#pragma once

namespace orvel::platform {

struct GraphicsFacts {
  bool drm_device = false;       // a node under /dev/dri (render or card)
  bool nvidia_device = false;    // the NVIDIA driver's own device nodes
  bool software_forced = false;  // LIBGL_ALWAYS_SOFTWARE asks Mesa for its software rasteriser
};

bool software_only(const GraphicsFacts& facts);

}  // namespace orvel::platform
