# The asset store: tools/assetgen compresses every file of a web-dist folder into one binary that
# the assembler includes as it is (.incbin), and a small generated table pointing into it,
# compiled into a library that defines orvel::embedded_asset_table().
set(ORVEL_WEB_DIST ${CMAKE_SOURCE_DIR}/web-dist CACHE PATH "Built interface folder embedded into the host")

add_executable(orvel_assetgen
  tools/assetgen/assetgen_main.cpp
  tools/assetgen/asset_compressor.cpp
  tools/assetgen/asset_table_writer.cpp)
target_include_directories(orvel_assetgen PRIVATE src tools)
target_link_libraries(orvel_assetgen PRIVATE nlohmann_json::nlohmann_json PkgConfig::BROTLI)

# orvel_add_asset_store(<target> <web-dist folder>): a library holding that folder's table.
function(orvel_add_asset_store target web_dist)
  # CONFIGURE_DEPENDS re-globs at build time, so added or removed files regenerate the table.
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${web_dist}/*)
  set(_output ${ORVEL_GENERATED_DIR}/${target}_table.cpp)
  add_custom_command(
    OUTPUT ${_output} ${_output}.bin
    COMMAND orvel_assetgen ${web_dist} ${_output} ${target}
    DEPENDS orvel_assetgen ${_files}
    COMMENT "Compressing ${web_dist} into ${target}"
    VERBATIM)
  add_library(${target} STATIC ${_output})
  # The table's object includes the bytes, so it is rebuilt whenever they change.
  set_source_files_properties(${_output} PROPERTIES OBJECT_DEPENDS ${_output}.bin)
  target_link_libraries(${target} PUBLIC orvel_core)
endfunction()
