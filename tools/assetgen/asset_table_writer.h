// Writes an asset table as two files: one binary holding every compressed file back to back,
// and a small C++ source whose entries point into those bytes, which the toolchain includes
// as they are (the assembler's .incbin) instead of compiling them as a giant array.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace orvel::assetgen {

struct SourceFile {
  std::string path;                         // "/index.html"
  std::string compressed;                   // brotli segments, back to back
  std::vector<std::uint32_t> segment_ends;  // where each segment ends in `compressed`
  std::size_t size = 0;                     // before compression
};

// `bytes_path` is where the compressed bytes are written and what the source includes; the
// source's symbol names derive from `name` (a C identifier), so several tables can coexist.
void write_asset_table(std::ostream& source, std::ostream& bytes, const std::string& bytes_path,
                       const std::string& name, const std::vector<SourceFile>& files,
                       const std::map<std::string, std::vector<std::string>>& inline_script_hashes);

}  // namespace orvel::assetgen
