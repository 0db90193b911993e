/*
 * Exercises the file-backed settings store on real folders: values must survive in a second store
 * on the same file, a failed write must leave nothing behind, and the user store must use its
 * fixed place.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/settings_store.h"

namespace orvel {
namespace {

// Returns a path that does not exist yet, so the first write has to create the folders itself.
std::filesystem::path fresh_folder() {
  auto folder = std::filesystem::temp_directory_path() / ("orvel-settings-" + std::to_string(GetTickCount64()));
  std::filesystem::remove_all(folder);
  return folder;
}

TEST(SettingsStoreOnWindows, KeepsNamedTextsInAFileMadeOnTheFirstWrite) {
  const auto folder = fresh_folder();
  const auto file = folder / "nested" / "settings.ini";
  auto store = platform::create_settings_store(file.string());
  EXPECT_EQ(store->read("microphone"), std::nullopt);

  ASSERT_TRUE(store->write("microphone", "granted"));
  // Line breaks, backslashes, equals signs and brackets could be mistaken for the file's own
  // syntax, so they must come back unchanged.
  ASSERT_TRUE(store->write("odd", "linha 1\nlinha 2\\ ã😀 = [x]"));
  EXPECT_TRUE(std::filesystem::exists(file));

  // A new store on the same file reads what the first one wrote, every other name kept.
  auto again = platform::create_settings_store(file.string());
  EXPECT_EQ(again->read("microphone"), "granted");
  EXPECT_EQ(again->read("odd"), "linha 1\nlinha 2\\ ã😀 = [x]");
  ASSERT_TRUE(again->write("microphone", "denied"));
  // The first store sees what the second one wrote, so it must not keep answering from an older
  // copy.
  EXPECT_EQ(store->read("microphone"), "denied");
  EXPECT_EQ(store->read("odd"), "linha 1\nlinha 2\\ ã😀 = [x]");
  std::filesystem::remove_all(folder);
}

TEST(SettingsStoreOnWindows, AFileThatCannotBeWrittenKeepsNothing) {
  const auto folder = fresh_folder();
  std::filesystem::create_directories(folder);
  // A plain file takes the place of the parent folder, so settings.ini cannot be created beneath
  // it.
  std::ofstream(folder / "blocker") << "a file where a folder should be";
  auto store = platform::create_settings_store((folder / "blocker" / "settings.ini").string());
  EXPECT_FALSE(store->write("microphone", "granted"));
  // The refused value must not linger in memory either.
  EXPECT_EQ(store->read("microphone"), std::nullopt);
  std::filesystem::remove_all(folder);
}

TEST(SettingsStoreOnWindows, TheUserStoreLivesInTheApplicationDataFolder) {
  auto store = platform::create_user_settings_store();
  ASSERT_TRUE(store->write("probe", "1"));
  const char* app_data = std::getenv("APPDATA");
  ASSERT_NE(app_data, nullptr);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(app_data) / "orvel" / "settings.ini"));
}

}  // namespace
}  // namespace orvel
