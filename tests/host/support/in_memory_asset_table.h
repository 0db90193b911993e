// An asset table built in memory from a few files, laid out and compressed the way the
// generator does it, for tests of lookup and serving.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "assetgen/asset_compressor.h"
#include "assets/asset_table.h"

namespace orvel::testing {

class InMemoryAssetTable {
 public:
  // files: path ("/index.html") -> bytes; hashes: document path -> hash sources.
  explicit InMemoryAssetTable(const std::map<std::string, std::string>& files,
                              const std::map<std::string, std::vector<std::string>>& hashes = {});
  InMemoryAssetTable(const InMemoryAssetTable&) = delete;
  InMemoryAssetTable& operator=(const InMemoryAssetTable&) = delete;

  const AssetTable& table() const { return table_; }

 private:
  std::vector<std::string> paths_;
  std::vector<assetgen::CompressedAsset> compressed_;
  std::vector<AssetEntry> entries_;
  std::vector<std::int32_t> slots_;
  std::vector<std::vector<std::string>> hash_texts_;
  std::vector<std::vector<std::string_view>> hash_views_;
  std::vector<std::string> documents_;
  std::vector<DocumentScriptHashes> documents_hashes_;
  AssetTable table_;
};

}  // namespace orvel::testing
