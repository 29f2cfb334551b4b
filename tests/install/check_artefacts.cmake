# Checks the release artefacts that scripts/package.sh left in dist/, when it
# has been run (building them is not part of the tests). Run with cmake -P;
# inputs:
#   DIST_DIR   the artefacts' folder     WORK_DIR  an empty folder to use
#   BUILD_DIR  the Linux build tree      VERSION   the project's version
#   APP_ID     the desktop name
cmake_minimum_required(VERSION 3.25)

file(GLOB debs "${DIST_DIR}/cvfrontend_${VERSION}-*_amd64.deb")
set(zip "${DIST_DIR}/cvfrontend-${VERSION}-win64.zip")
if(NOT debs AND NOT EXISTS "${zip}")
  message("SKIPPED: no release artefacts in ${DIST_DIR}; scripts/package.sh builds them")
  return()
endif()
if(NOT debs OR NOT EXISTS "${zip}")
  message(FATAL_ERROR "dist/ holds only one of the two artefacts; run scripts/package.sh again")
endif()
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "more than one package of ${VERSION} in ${DIST_DIR}: ${debs}")
endif()

function(run out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}): ${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(require condition_text)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${condition_text}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# --- The Debian package -------------------------------------------------
find_program(DPKG_DEB dpkg-deb REQUIRED)
find_program(READELF readelf REQUIRED)
find_program(GZIP gzip REQUIRED)
run(fields "${DPKG_DEB}" -f "${debs}" Package Version Architecture Section Depends)
foreach(line "Package: cvfrontend" "Version: ${VERSION}-" "Architecture: amd64" "Section: games")
  string(FIND "${fields}" "${line}" at)
  require("the package's control lacks ${line}:\n${fields}" NOT at EQUAL -1)
endforeach()
# Depends comes from the binary's libraries (dpkg-shlibdeps), with versions.
foreach(library libqt6widgets6 libqt6gui6 libqt6core6 libstdc\\+\\+6 libc6)
  require("Depends lacks ${library} with a version:\n${fields}" fields MATCHES "Depends: [^\n]*${library} \\(>= ")
endforeach()

# The package holds what CMake's install rules install, the program under
# /usr/games and the manual page compressed, plus Debian's own files.
set(tree "${WORK_DIR}/install")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${tree}" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installed RELATIVE "${tree}" "${tree}/*")
set(expected usr/share/doc/cvfrontend/copyright usr/share/doc/cvfrontend/changelog.Debian.gz
             usr/share/lintian/overrides/cvfrontend)
foreach(path IN LISTS installed)
  string(REGEX REPLACE "^usr/bin/" "usr/games/" path "${path}")
  string(REGEX REPLACE "^(usr/share/man/.*)$" "\\1.gz" path "${path}")
  list(APPEND expected "${path}")
endforeach()
list(SORT expected)
set(package "${WORK_DIR}/deb")
run(ignored "${DPKG_DEB}" -x "${debs}" "${package}")
file(GLOB_RECURSE packaged RELATIVE "${package}" "${package}/*")
list(SORT packaged)
require("the package's files differ from the install rules':\n package: ${packaged}\n expected: ${expected}"
        packaged STREQUAL expected)

# The program is stripped: no symbol table, no debug sections.
run(sections "${READELF}" -S -W "${package}/usr/games/cvfrontend")
require("usr/games/cvfrontend is not stripped:\n${sections}" NOT sections MATCHES "\\.debug_|\\.symtab")

# The menu entry, the AppStream release and the manual page are this version's.
file(READ "${package}/usr/share/applications/${APP_ID}.desktop" entry)
require("the menu entry does not start /usr/games/cvfrontend" entry MATCHES "\nExec=/usr/games/cvfrontend\n")
require("the menu entry names no window class" entry MATCHES "\nStartupWMClass=cvfrontend\n")
file(READ "${package}/usr/share/metainfo/${APP_ID}.metainfo.xml" metainfo)
require("the AppStream release is not ${VERSION}" metainfo MATCHES "<release version=\"${VERSION}\"")
run(page "${GZIP}" -dc "${package}/usr/share/man/man6/cvfrontend.6.gz")
require("the manual page is not section 6 of ${VERSION}" page MATCHES "^\\.TH CVFRONTEND 6 \"[^\"]*\" \"cvfrontend ${VERSION}\"")
run(changes "${GZIP}" -dc "${package}/usr/share/doc/cvfrontend/changelog.Debian.gz")
require("changelog.Debian.gz does not start with ${VERSION}" changes MATCHES "^cvfrontend \\(${VERSION}-")
file(READ "${package}/usr/share/doc/cvfrontend/copyright" copyright)
require("copyright is not in Debian's machine-readable format"
        copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
# Each override carries its reason on the line before it.
file(STRINGS "${package}/usr/share/lintian/overrides/cvfrontend" overrides)
set(previous "")
foreach(line IN LISTS overrides)
  if(line MATCHES "^cvfrontend: ")
    require("lintian override without a reason: ${line}" previous MATCHES "^# .")
  endif()
  set(previous "${line}")
endforeach()

# --- The Windows zip ----------------------------------------------------
find_program(OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
set(unpacked "${WORK_DIR}/zip")
file(MAKE_DIRECTORY "${unpacked}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${zip}" WORKING_DIRECTORY "${unpacked}" COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE zipped RELATIVE "${unpacked}" "${unpacked}/*")
list(SORT zipped)
set(folder "cvfrontend-${VERSION}-win64")
set(expected_zip "${folder}/README.txt" "${folder}/cvfrontend.exe")
require("the zip holds ${zipped}, not ${expected_zip}" zipped STREQUAL expected_zip)
set(exe "${unpacked}/${folder}/cvfrontend.exe")

# README.txt: Windows line endings on every line. Read as bytes: file(READ)
# as text drops the CRs.
file(READ "${unpacked}/${folder}/README.txt" readme HEX)
string(REGEX REPLACE "(..)" " \\1" readme "${readme}")
string(REPLACE " 0d 0a" "" bare "${readme}")
require("README.txt is empty" readme MATCHES ".")
require("README.txt has a line without CR LF" NOT bare MATCHES " 0[ad]")
require("README.txt does not end its last line" readme MATCHES " 0d 0a$")

# No debug sections, no symbols.
run(headers "${OBJDUMP}" -h "${exe}")
require("cvfrontend.exe has debug sections:\n${headers}" NOT headers MATCHES "\\.debug_")
run(symbols "${OBJDUMP}" -t "${exe}")
require("cvfrontend.exe has symbols" symbols MATCHES "no symbols|SYMBOL TABLE:\n*$")

# Only DLLs every Windows has: the C++ runtime is linked in.
run(imports "${OBJDUMP}" -p "${exe}")
string(REGEX MATCHALL "DLL Name: [^\n]+" dlls "${imports}")
require("cvfrontend.exe imports no DLL at all" dlls)
set(system_dlls advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi user32 uxtheme
                version)
foreach(dll IN LISTS dlls)
  string(REGEX REPLACE "^DLL Name: (.*)\\.[dD][lL][lL]$" "\\1" name "${dll}")
  string(TOLOWER "${name}" name)
  require("cvfrontend.exe imports ${dll}, not a system DLL" name IN_LIST system_dlls)
endforeach()

# The version block: the fixed part (signature 0xFEEF04BD, structure 1.0,
# then file and product version, major.minor and build.revision as two
# little-endian words each) and the string block's ProductVersion.
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
function(word_hex out value)
  math(EXPR low "${value} & 255" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR high "(${value} >> 8) & 255" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" low "${low}")
  string(REGEX REPLACE "^0x" "" high "${high}")
  string(LENGTH "${low}" n)
  if(n EQUAL 1)
    set(low "0${low}")
  endif()
  string(LENGTH "${high}" n)
  if(n EQUAL 1)
    set(high "0${high}")
  endif()
  set(${out} "${low}${high}" PARENT_SCOPE)
endfunction()
word_hex(maj ${major})
word_hex(min ${minor})
word_hex(pat ${patch})
set(version_words "${min}${maj}0000${pat}")
file(READ "${exe}" bytes HEX)
string(FIND "${bytes}" "bd04effe00000100${version_words}${version_words}" fixed)
require("cvfrontend.exe has no version block of ${VERSION}" NOT fixed EQUAL -1)
set(text "ProductVersion")
string(REGEX REPLACE "(.)" "\\1;" letters "${text}")
set(wide "")
foreach(letter IN LISTS letters)
  if(NOT letter STREQUAL "")
    string(HEX "${letter}" code)
    string(APPEND wide "${code}00")
  endif()
endforeach()
string(FIND "${bytes}" "${wide}" named)
require("cvfrontend.exe's version block has no ProductVersion" NOT named EQUAL -1)

file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "${debs} and ${zip}: contents as released")
