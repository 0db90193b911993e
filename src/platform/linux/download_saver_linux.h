// Saves what a page downloads into the user's download folder, under a safe name that replaces
// no existing file.
#pragma once

#include <webkit2/webkit2.h>

namespace orvel::platform {

void save_downloads_to_user_folder(WebKitWebContext* context);

}  // namespace orvel::platform
