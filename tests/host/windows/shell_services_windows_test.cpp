// The notification area and the Downloads folder of the Windows session the test runs in.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/notifier.h"
#include "platform/windows/download_saver_windows.h"

namespace orvel {
namespace {

TEST(NotifierOnWindows, ShowsANotificationOnlyWhereANotificationAreaAnswers) {
  auto notifier = platform::create_system_notifier();
  const bool available = notifier->server_available();
  const bool shown = notifier->show({{"orvel", "orvel", "orvel"}, "Sessão de foco", "Seu tempo de foco terminou."});
  // Without a notification server, show() has to report false; with one, either result is
  // accepted, as the session decides.
  if (!available) EXPECT_FALSE(shown);
}

TEST(DownloadSaverOnWindows, SavesIntoTheDownloadsFolderUnderAFreeSafeName) {
  auto first = platform::download_destination("..\\..\\relatório:final?.pdf");
  ASSERT_TRUE(first);
  const std::size_t separator = first->find_last_of('\\');
  ASSERT_NE(separator, std::string::npos) << *first;
  const std::string folder = first->substr(0, separator), name = first->substr(separator + 1);
  EXPECT_EQ(folder.substr(folder.size() - std::string("\\Downloads").size()), "\\Downloads") << *first;
  // The leading folders and the colon are dropped and the question mark becomes an underscore, so
  // the name cannot lead out of the Downloads folder.
  EXPECT_EQ(name, "relatóriofinal_.pdf");
  // The returned text is UTF-8; going through u8string keeps the accented letter from being read
  // in the system's code page.
  const std::filesystem::path path(std::u8string(first->begin(), first->end()));
  // Occupies the first name, which forces the next call to pick another.
  std::ofstream(path) << "taken";
  auto second = platform::download_destination("..\\..\\relatório:final?.pdf");
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *first);
  std::filesystem::remove(path);
  auto device = platform::download_destination("nul.txt");
  ASSERT_TRUE(device);
  // NUL is a reserved device name even with an extension, so it gets an underscore in front;
  // "_nul.txt" is 8 characters.
  EXPECT_EQ(device->substr(device->size() - 8), "_nul.txt");
}

}  // namespace
}  // namespace orvel
