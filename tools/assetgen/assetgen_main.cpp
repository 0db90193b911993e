// orvel_assetgen <web-dist folder> <output .cpp>: compresses every file of the built interface
// into a compiled-in asset table. inline-script-hashes.json goes into the policy data instead.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetgen/asset_table_writer.h"

namespace fs = std::filesystem;
using orvel::assetgen::SourceFile;

namespace {

constexpr const char* inline_script_hashes_file = "inline-script-hashes.json";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::map<std::string, std::vector<std::string>> read_inline_script_hashes(const fs::path& file) {
  std::map<std::string, std::vector<std::string>> hashes;
  if (!fs::exists(file)) return hashes;
  const nlohmann::json document = nlohmann::json::parse(read_file(file));
  for (const auto& [page, list] : document.items()) hashes[page] = list.get<std::vector<std::string>>();
  return hashes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: orvel_assetgen <web-dist folder> <output.cpp>\n";
    return 2;
  }
  try {
    const fs::path root = argv[1];
    std::vector<SourceFile> files;
    if (fs::exists(root)) {
      for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file()) continue;
        const std::string relative = fs::relative(item.path(), root).generic_string();
        if (relative == inline_script_hashes_file) continue;
        files.push_back({"/" + relative, read_file(item.path())});
      }
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });

    const fs::path output = argv[2];
    const fs::path temporary = output.string() + ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary);
      orvel::assetgen::write_asset_table(out, files, read_inline_script_hashes(root / inline_script_hashes_file));
      if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, output);  // a failed run never leaves a half-written table behind
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "orvel_assetgen: " << error.what() << '\n';
    return 1;
  }
}
