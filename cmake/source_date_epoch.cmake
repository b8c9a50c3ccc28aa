# The time that dates what a build makes for release (the ZIP's entries, the man pages,
# the package's changelog): a file of the build tree, TERRAIN_SOURCE_DATE_EPOCH_FILE,
# looked at by every build and rewritten only when the time changes (a new commit,
# another SOURCE_DATE_EPOCH). What it dates depends on the file, not on the target.
include_guard(GLOBAL)

set(TERRAIN_SOURCE_DATE_EPOCH_FILE "${PROJECT_BINARY_DIR}/source_date_epoch")
add_custom_target(terrain_source_date_epoch ALL
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/../packaging/source-date-epoch" "${PROJECT_SOURCE_DIR}"
          "${TERRAIN_SOURCE_DATE_EPOCH_FILE}"
  BYPRODUCTS "${TERRAIN_SOURCE_DATE_EPOCH_FILE}"
  VERBATIM)
