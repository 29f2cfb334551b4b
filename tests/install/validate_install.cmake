# Installs the build tree into a fresh prefix and checks what the desktop
# reads: the files are where menus and software centres look, and both
# validators accept them. Run with cmake -P; inputs:
#   BUILD_DIR  the build tree       PREFIX  an empty folder to install into
#   APP_ID     the desktop name     SIZES   the icon sizes (comma-separated)
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" SIZES "${SIZES}")

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE rc
                OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(desktop "${PREFIX}/share/applications/${APP_ID}.desktop")
set(metainfo "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml")
set(expected "${PREFIX}/bin/cvfrontend" "${desktop}" "${metainfo}"
             "${PREFIX}/share/icons/hicolor/scalable/apps/cvfrontend.svg")
foreach(size IN LISTS SIZES)
  list(APPEND expected "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/cvfrontend.png")
endforeach()
foreach(path IN LISTS expected)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# The menu entry shows its icon and names the window class the program's
# windows carry.
file(READ "${desktop}" entry)
foreach(line "Icon=cvfrontend" "Categories=Game;" "StartupWMClass=cvfrontend")
  string(FIND "${entry}" "\n${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${desktop} lacks ${line}")
  endif()
endforeach()

# GLib's launchers (gio, gtk-launch, the shells) read the entry as an
# application only when its program is found: with a PATH that lacks the
# prefix, its Exec= must name the installed program itself.
find_program(PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env PATH=/usr/bin:/bin "${PYTHON3}" -c [=[
import sys, gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib
info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
if info is None:
    sys.exit("GLib finds no application in " + sys.argv[1])
# The program a launch runs, as GLib splits the command line.
print(GLib.shell_parse_argv(info.get_commandline())[1][0])
]=] "${desktop}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${err}")
endif()
string(REGEX REPLACE "\n$" "" out "${out}")
set(executable "${out}")
if(NOT executable STREQUAL "${PREFIX}/bin/cvfrontend")
  message(FATAL_ERROR "the menu entry starts ${executable}, not ${PREFIX}/bin/cvfrontend")
endif()
message(STATUS "GLib starts ${executable}")

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
foreach(check "${DESKTOP_FILE_VALIDATE};${desktop}" "${APPSTREAMCLI};validate;--no-net;--pedantic;${metainfo}")
  execute_process(COMMAND ${check} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # desktop-file-validate answers 0 with warnings; a warning fails here too.
  if(NOT rc EQUAL 0 OR out MATCHES "warning|error" OR err MATCHES "warning|error")
    message(FATAL_ERROR "${check} failed (${rc}):\n${out}${err}")
  endif()
  message(STATUS "${check}: ${out}")
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
