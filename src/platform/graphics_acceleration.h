// What the machine offers the web view for 3D, known before the web view starts.
#pragma once

namespace orvel::platform {

// True when WebGL can only be rasterised in software (no GPU reachable, or software forced).
// False means a GPU may be there; the page then judges by measuring its frames. The page cannot
// tell for itself on every engine: some web views hide the rasteriser's name.
bool renders_3d_in_software();

}  // namespace orvel::platform
