// A GIO stream over one asset entry that decodes it as the web view reads it.
#pragma once

#include <gio/gio.h>

#include "assets/asset_table.h"

namespace orvel::platform {

// The first bytes go out before the file is decoded, and the rest is decoded ahead of the
// web view's reads (AssetDecoder); reads that get there first complete when it catches up, on
// the thread-default main context of the caller.
GInputStream* asset_input_stream_new(const AssetEntry& entry);

}  // namespace orvel::platform
