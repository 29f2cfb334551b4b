# Writes OUTPUT, a C++ source holding the PNG files of icon 128 as byte arrays
# and the table res::FindIcon walks. Run with cmake -P; inputs:
#   SOURCE_DIR  the folder of cvfrontend-<size>.png
#   SIZES       sizes of the group, smallest first
#   PALETTED    the sizes drawn with a 16-colour palette
#   OUTPUT      the file to write
# Lists come comma-separated.
string(REPLACE "," ";" SIZES "${SIZES}")
string(REPLACE "," ";" PALETTED "${PALETTED}")
cmake_minimum_required(VERSION 3.25)
set(arrays "")
set(rows "")
foreach(size IN LISTS SIZES)
  file(READ "${SOURCE_DIR}/cvfrontend-${size}.png" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "constexpr unsigned char kIcon${size}[] = {${bytes}};\n")
  if(size IN_LIST PALETTED)
    set(colours 16)
  else()
    set(colours 0)
  endif()
  string(APPEND rows "    {${size}, ${colours}, kIcon${size}},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from src/res/cvfrontend-*.png; do not edit.
#include \"res/icons.h\"
#include \"res/ids.h\"

namespace res {
namespace {
${arrays}
constexpr IconImage kMainIcon[] = {
${rows}};
} // namespace

std::span<const IconImage> FindIcon(int id) {
    if (id == IDR_MAINFRAME)
        return kMainIcon;
    return {};
}

} // namespace res
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
