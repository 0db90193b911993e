// How a web view draws on this machine.
#pragma once

#include <webkit2/webkit2.h>

namespace orvel::platform {

// With only a software rasteriser the web view draws without GL: composing the page through
// software GL redraws the whole window for any change (each blink of a text caret cost about as
// much as the rest of the idle window), holds the rasteriser's memory, and its accelerated 2D
// canvases could bring the web process down. Drawn without GL, WebKitGTK never steps a smooth
// scroll's animation (a wheel notch, PageDown or an arrow key moved the page while the window kept
// its old picture until a resize repainted it), and it paints overlay scrollbars after the whole
// page, over drawers and dialogs: scrolling is immediate and scrollbars are classic ones, painted
// in the page's order (a process-wide GTK setting). WebGL stays available for a person who asks
// for the full scene. With a GPU the web view keeps its own choice.
void fit_drawing_to_machine(WebKitWebView* view);

}  // namespace orvel::platform
