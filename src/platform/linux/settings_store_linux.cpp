// Settings as a key file, $XDG_CONFIG_HOME/orvel/settings.ini, readable by its owner alone.
#include <glib.h>

#include "build_settings.h"
#include "platform/settings_store.h"

namespace orvel::platform {
namespace {

// Stores named strings in a single group of a key file. Reads and writes both load the file
// afresh, so nothing is cached between calls; a write changes one key in that loaded copy and
// saves the whole of it.
constexpr const char* group = "host";

class KeyFileSettings final : public SettingsStore {
 public:
  explicit KeyFileSettings(std::string file) : file_(std::move(file)) {}

  std::optional<std::string> read(const std::string& name) override {
    GKeyFile* keys = load();
    // Null when the group or key is absent, which becomes no value; a key present with nothing
    // after the equals sign gives an empty string instead.
    gchar* value = g_key_file_get_string(keys, group, name.c_str(), nullptr);
    g_key_file_unref(keys);
    if (value == nullptr) return std::nullopt;
    std::string text(value);
    g_free(value);
    return text;
  }

  bool write(const std::string& name, const std::string& value) override {
    gchar* folder = g_path_get_dirname(file_.c_str());
    // Succeeds when the folder already exists, and the mode applies only to folders created here.
    const bool made = g_mkdir_with_parents(folder, 0700) == 0;
    g_free(folder);
    if (!made) return false;
    GKeyFile* keys = load();
    g_key_file_set_string(keys, group, name.c_str(), value.c_str());
    gsize length = 0;
    gchar* text = g_key_file_to_data(keys, &length, nullptr);
    g_key_file_unref(keys);
    // Written whole to a new file that then replaces the old one, so a crash leaves either.
    const bool saved = g_file_set_contents_full(file_.c_str(), text, static_cast<gssize>(length),
                                                G_FILE_SET_CONTENTS_CONSISTENT, 0600, nullptr);
    g_free(text);
    return saved;
  }

 private:
  // An absent or unreadable file reads as empty.
  GKeyFile* load() const {
    GKeyFile* keys = g_key_file_new();
    // Comments are kept so that they survive the next write, which regenerates the file from these
    // keys.
    g_key_file_load_from_file(keys, file_.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
    return keys;
  }

  std::string file_;
};

}  // namespace

std::unique_ptr<SettingsStore> create_user_settings_store() {
  gchar* file = g_build_filename(g_get_user_config_dir(), std::string(build_settings::product_name).c_str(),
                                 "settings.ini", nullptr);
  auto store = create_settings_store(file);
  // The store holds its own std::string copy of the path by now, so the GLib buffer can go.
  g_free(file);
  return store;
}

std::unique_ptr<SettingsStore> create_settings_store(const std::string& file) {
  return std::make_unique<KeyFileSettings>(file);
}

}  // namespace orvel::platform
