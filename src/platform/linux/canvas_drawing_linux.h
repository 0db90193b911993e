// Where a web view draws its 2D canvases on this machine.
#pragma once

#include <webkit2/webkit2.h>

namespace orvel::platform {

// With only a software rasteriser, 2D canvases are drawn on the CPU: drawn through software GL
// they cost more, and the web process could crash while making a canvas's GL surface.
void draw_canvases_for_this_machine(WebKitWebView* view);

}  // namespace orvel::platform
