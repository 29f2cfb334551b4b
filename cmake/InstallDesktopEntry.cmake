# Installs the menu entry with Exec= naming the program where this install
# puts it. Included by the install script; inputs:
#   CVF_DESKTOP_SOURCE   the entry, with @CVF_EXEC@ for the command
#   CVF_DESKTOP_STAGED   where to write it before installing it
#   CVF_INSTALL_BINDIR   the program's folder, relative to the prefix or absolute
#   CVF_INSTALL_DATADIR  the data folder, likewise
# CMAKE_INSTALL_PREFIX is the install's own (cmake --install --prefix);
# file(INSTALL) adds DESTDIR and records the file in the manifest.

function(cvf_install_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

cvf_install_path(bindir "${CVF_INSTALL_BINDIR}")
cvf_install_path(datadir "${CVF_INSTALL_DATADIR}")
set(program "${bindir}/cvfrontend")
if(program MATCHES "[\n\r]")
  message(FATAL_ERROR "a menu entry cannot start a program whose path holds a line break: ${program}")
endif()

# The Exec key's quoting: a path with a reserved character goes in double
# quotes, inside which " ` $ and \ take a backslash; % is doubled as it is
# no field code. Then the value's own escape: every backslash doubled.
set(exec "${program}")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")

set(CVF_EXEC "${exec}")
configure_file("${CVF_DESKTOP_SOURCE}" "${CVF_DESKTOP_STAGED}" @ONLY)
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${CVF_DESKTOP_STAGED}")
