// How a web view draws on this machine.
#pragma once

#include <webkit2/webkit2.h>

namespace orvel::platform {

// With only a software rasteriser the web view draws without GL: composing the page through
// software GL redraws the whole window for any change (each blink of a text caret cost about as
// much as the rest of the idle window), holds the rasteriser's memory, and its accelerated 2D
// canvases could bring the web process down. WebGL stays available for a person who asks for the
// full scene. With a GPU the web view keeps its own choice.
void fit_drawing_to_machine(WebKitWebView* view);

}  // namespace orvel::platform
