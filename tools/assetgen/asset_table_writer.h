// Writes the C++ source of an asset table: compressed bytes, entries, slots and the
// inline-script hashes of the documents.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace orvel::assetgen {

struct SourceFile {
  std::string path;  // "/index.html"
  std::string bytes;
};

void write_asset_table(std::ostream& out, const std::vector<SourceFile>& files,
                       const std::map<std::string, std::vector<std::string>>& inline_script_hashes);

}  // namespace orvel::assetgen
