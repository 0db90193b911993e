// A GIO stream over one asset entry that decodes it as the web view reads it.
#pragma once

#include <gio/gio.h>

#include "assets/asset_table.h"

namespace orvel::platform {

// Each read decodes only the next chunk, so the first bytes go out before the file is decoded.
GInputStream* asset_input_stream_new(const AssetEntry& entry);

}  // namespace orvel::platform
