// A GIO stream over one asset entry that decodes it as the web view reads it.
#pragma once

#include <gio/gio.h>

#include "assets/asset_table.h"

namespace orvel::platform {

// GIO runs the reads of a stream without asynchronous methods of its own on a worker thread,
// so decoding proceeds beside the transfer and off the main loop.
GInputStream* asset_input_stream_new(const AssetEntry& entry);

}  // namespace orvel::platform
