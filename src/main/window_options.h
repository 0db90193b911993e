// The attributes the two windows are created with.
#pragma once

#include <optional>

#include "platform/shell.h"

namespace orvel {

platform::WindowOptions main_window_options();
platform::WindowOptions focus_window_options(std::optional<platform::WindowPosition> position);

}  // namespace orvel
