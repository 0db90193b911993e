// Brotli compression of one file's bytes for the asset table.
#pragma once

#include <string>
#include <string_view>

namespace orvel::assetgen {

// Best compression: the table is built once per interface build and read on every request.
std::string brotli_compress(std::string_view bytes);

}  // namespace orvel::assetgen
