/*
 * Finds the folder holding the web process extension and registers it with the web context, along
 * with the origin it should serve. It has to run before the context starts a web process, because
 * the extension is loaded as that process starts.
 */
#include "platform/linux/frame_guard_linux.h"

#include <stdexcept>
#include <system_error>

#include "build_settings.h"

namespace orvel::platform {

std::optional<std::filesystem::path> find_frame_guard(const std::filesystem::path& program_folder,
                                                      const std::filesystem::path& installed,
                                                      const std::filesystem::path& built, const std::string& file) {
  // The installed copy wins over the build tree's. A program folder /opt/app/bin with ../lib is
  // returned as /opt/app/lib.
  for (const auto& folder : {program_folder / installed, built}) {
    std::error_code error;
    // The error_code overload turns an unreadable folder into "not found", so the search goes on.
    if (std::filesystem::is_regular_file(folder / file, error)) return folder.lexically_normal();
  }
  return std::nullopt;
}

void load_frame_guard(WebKitWebContext* context) {
  std::error_code error;
  // The link gives the program's real location, whatever the working directory or the way it was
  // started.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const auto folder = find_frame_guard(program.parent_path(), ORVEL_FRAME_GUARD_INSTALLED_DIR,
                                       ORVEL_FRAME_GUARD_BUILD_DIR, ORVEL_FRAME_GUARD_FILE);
  if (!folder) {
    throw std::runtime_error(std::string("the frame guard ") + ORVEL_FRAME_GUARD_FILE + " is missing (expected in " +
                             (program.parent_path() / ORVEL_FRAME_GUARD_INSTALLED_DIR).lexically_normal().string() +
                             ")");
  }
  webkit_web_context_set_web_extensions_directory(context, folder->c_str());
  // The extension leaves the bridge to this origin's top frame only.
  webkit_web_context_set_web_extensions_initialization_user_data(
      context, g_variant_new_string(std::string(build_settings::document_origin).c_str()));
}

}  // namespace orvel::platform
