// The web process extension that keeps the way to the host in the application document's top
// frame alone (web_process/frame_guard_extension.cpp). The program does not start without it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <webkit2/webkit2.h>

namespace orvel::platform {

// The first of the folders that holds the extension: the one beside the installed program
// (`installed`, relative to the program's folder), then the build tree's.
std::optional<std::filesystem::path> find_frame_guard(const std::filesystem::path& program_folder,
                                                      const std::filesystem::path& installed,
                                                      const std::filesystem::path& built, const std::string& file);

// Makes every web process of the context load the extension; throws when it cannot be found.
void load_frame_guard(WebKitWebContext* context);

}  // namespace orvel::platform
