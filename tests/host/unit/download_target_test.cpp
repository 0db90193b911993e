/*
 * Checks how a suggested download name is reduced to one plain file name of limited length, and
 * how a free path is then chosen for it by asking a callback which paths exist.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "downloads/download_target.h"

namespace orvel::downloads {
namespace {

TEST(DownloadTargetTest, ReducesSuggestedNamesToOnePlainFileName) {
  // Only the part after the last slash or backslash counts. Leading dots, control characters and
  // colons are dropped, and a name with nothing left becomes "download".
  const struct {
    std::string suggested;
    std::string expected;
  } cases[] = {
      {"orvel-42.zip", "orvel-42.zip"},
      {"../../.bashrc", "bashrc"},
      {"/etc/passwd", "passwd"},
      {"..\\..\\boot.ini", "boot.ini"},
      {"relatório final.svg", "relatório final.svg"},
      {"a\nb\tc\x7f.zip", "abc.zip"},
      {"C:evil.exe", "Cevil.exe"},
      {" . ", "download"},
      {"", "download"},
      {"..", "download"},
      {"dir/", "download"},
  };
  for (const auto& c : cases) EXPECT_EQ(safe_file_name(c.suggested), c.expected) << c.suggested;
}

TEST(DownloadTargetTest, KeepsTheExtensionOfAnOverlongNameAndWholeCharacters) {
  std::string accented;
  for (int i = 0; i < 150; ++i) accented += "é";  // two bytes each
  const std::string shortened = safe_file_name(accented + ".zip");
  EXPECT_EQ(shortened.size() % 2, 0u);  // 198 bytes of whole "é", then ".zip" -> even
  EXPECT_LE(shortened.size(), 200u);
  EXPECT_TRUE(shortened.ends_with("é.zip"));
  // Only the last extension is kept: 200 bytes less 3 for ".gz" leaves 197 for the start of the
  // name.
  EXPECT_EQ(safe_file_name(std::string(300, 'a') + ".tar.gz"), std::string(197, 'a') + ".gz");
}

TEST(DownloadTargetTest, NeverChoosesAPathThatIsTaken) {
  std::set<std::string> taken{"/home/ana/Downloads/orvel-1.zip", "/home/ana/Downloads/orvel-1 (1).zip"};
  const auto exists = [&](const std::string& path) { return taken.contains(path); };
  EXPECT_EQ(free_path("/home/ana/Downloads", "novo.zip", exists), "/home/ana/Downloads/novo.zip");
  // The trailing slash is not doubled, and since "(1)" is taken as well, the number goes on to 2.
  EXPECT_EQ(free_path("/home/ana/Downloads/", "orvel-1.zip", exists), "/home/ana/Downloads/orvel-1 (2).zip");
  taken.insert("/tmp/LEIA-ME");
  // Without an extension the number goes at the very end.
  EXPECT_EQ(free_path("/tmp", "LEIA-ME", exists), "/tmp/LEIA-ME (1)");
}

}  // namespace
}  // namespace orvel::downloads
