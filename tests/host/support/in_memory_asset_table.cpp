/*
 * Compresses the given files and builds the lookup table over them, keeping all the storage the
 * table refers to in the object itself. The owning vectors are filled first and the views into
 * them are made afterwards, so the order of the loops matters.
 */
#include "support/in_memory_asset_table.h"

#include "assetgen/asset_compressor.h"
#include "assets/asset_table_layout.h"

namespace orvel::testing {

InMemoryAssetTable::InMemoryAssetTable(const std::map<std::string, std::string>& files,
                                       const std::map<std::string, std::vector<std::string>>& hashes) {
  for (const auto& [path, bytes] : files) {
    paths_.push_back(path);
    compressed_.push_back(assetgen::compress_segments(bytes));
  }
  for (std::size_t index = 0; index < paths_.size(); ++index) {
    const assetgen::CompressedAsset& data = compressed_[index];
    entries_.push_back({paths_[index], reinterpret_cast<const unsigned char*>(data.bytes.data()), data.bytes.size(),
                        files.at(paths_[index]).size(), data.segment_ends});
  }
  slots_ = layout_asset_slots(paths_);

  for (const auto& [document, list] : hashes) {
    documents_.push_back(document);
    hash_texts_.push_back(list);
  }
  // These views point into hash_texts_, which must not grow any more: moving a short string moves
  // its characters too.
  for (std::size_t index = 0; index < documents_.size(); ++index) {
    hash_views_.emplace_back(hash_texts_[index].begin(), hash_texts_[index].end());
  }
  for (std::size_t index = 0; index < documents_.size(); ++index) {
    documents_hashes_.push_back({documents_[index], hash_views_[index]});
  }
  table_ = AssetTable{entries_, slots_, documents_hashes_};
}

}  // namespace orvel::testing
