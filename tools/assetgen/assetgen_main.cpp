// orvel_assetgen <web-dist folder> <output .cpp> <name>: compresses every file of the built
// interface into a compiled-in asset table: <output>.bin holds the compressed bytes, <output>
// the table that includes them. inline-script-hashes.json goes into the policy data instead.
// Outputs whose content would not change are left untouched, so nothing downstream rebuilds,
// and files compressed before are taken from a cache beside the output.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetgen/asset_compressor.h"
#include "assetgen/asset_table_writer.h"
#include "assets/asset_path_hash.h"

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

// Writes through a temporary file and a rename, so a failed run never leaves half a file.
void replace_if_changed(const fs::path& path, const std::string& content) {
  std::error_code ignored;
  if (fs::exists(path, ignored) && fs::file_size(path, ignored) == content.size() && read_file(path) == content) return;
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  fs::rename(temporary, path);
}

// Brotli at its best quality is slow; the interface build mostly changes a few files.
std::string compressed(std::string_view bytes, const fs::path& cache) {
  const fs::path entry = cache / (std::to_string(orvel::asset_path_hash(bytes)) + "-" + std::to_string(bytes.size()));
  std::error_code ignored;
  if (fs::exists(entry, ignored)) return read_file(entry);
  std::string result = orvel::assetgen::brotli_compress(bytes);
  replace_if_changed(entry, result);
  return result;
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
  if (argc != 4) {
    std::cerr << "usage: orvel_assetgen <web-dist folder> <output.cpp> <name>\n";
    return 2;
  }
  try {
    const fs::path root = argv[1];
    const fs::path output = fs::absolute(argv[2]);
    const fs::path bytes_path = output.string() + ".bin";
    const fs::path cache = output.string() + ".cache";
    fs::create_directories(cache);

    std::vector<SourceFile> files;
    if (fs::exists(root)) {
      for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file()) continue;
        const std::string relative = fs::relative(item.path(), root).generic_string();
        if (relative == inline_script_hashes_file) continue;
        const std::string bytes = read_file(item.path());
        auto asset = orvel::assetgen::compress_segments(bytes, [&](std::string_view segment) {
          return compressed(segment, cache);
        });
        files.push_back({"/" + relative, std::move(asset.bytes), std::move(asset.segment_ends), bytes.size()});
      }
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });

    std::ostringstream source;
    std::ostringstream bytes;
    orvel::assetgen::write_asset_table(source, bytes, bytes_path.string(), argv[3], files,
                                       read_inline_script_hashes(root / inline_script_hashes_file));
    replace_if_changed(bytes_path, bytes.str());
    replace_if_changed(output, source.str());
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "orvel_assetgen: " << error.what() << '\n';
    return 1;
  }
}
