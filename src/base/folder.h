// The folder part of a path. A string rule, below every layer that names
// files: the separator is an input, so both platforms' forms are tested on
// each.
#pragma once

#include <string>
#include <string_view>

// The folder a path names its file in, as the file system reads it: the text
// before the last separator, a root kept whole ("/" for "/engine"); empty for
// a bare name. With '\\' as the separator the path is a Windows one: '/'
// separates too, and a drive stays whole ("C:\\" for "C:\\engine.exe", "C:"
// for "C:engine.exe").
std::string FolderOf(std::string_view path, char separator);

// The folder the launch and the level generator take from a program's path,
// kept as the front end has always told it: the text before the last
// `separator` when that stands past the first character, else ".". So a
// root is not kept ("\\engine.exe" and "engine.exe" give ".", "C:\\engine.exe"
// gives "C:"), and no other character separates.
std::string TextBeforeLastSeparatorOrDot(std::string_view path, char separator);
