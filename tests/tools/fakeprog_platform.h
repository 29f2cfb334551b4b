// What the stand-in program learns from its platform. Each is nothing where
// the platform has no such thing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fake {

// The file name the program was started as, without folder or ".exe": the
// suffix of the variables meant for this copy alone.
std::string ProgramName(const char* argv0);
// The command line as the one text it was started with (Windows).
std::optional<std::string> CommandLine();
std::optional<std::string> CurrentFolder();
// The descriptors beyond the standard three that are open, "3,4," (POSIX).
std::optional<std::string> InheritedDescriptors();
// The console window the program was given, as a number (Windows), so that a
// test can wait for it to be gone.
std::optional<std::string> ConsoleWindow();
// The number the file system knows a file by: the inode on POSIX, the file
// index on Windows; nothing when there is no such file.
std::optional<std::uint64_t> FileNumber(const std::string& path);
// The command line and the folder as UTF-8, whatever the code page (Windows).
std::optional<std::string> WideCommandLine();
std::optional<std::string> WideCurrentFolder();
// Opens a file a response file names, as engines do: "acp" when its bytes
// name it in the ANSI code page (an engine of the ANSI calls), "utf8" when
// only taken as UTF-8 (an engine that reads UTF-8), "bytes" on POSIX, "!"
// when neither opens it.
std::string OpenNamed(const std::string& bytes);

} // namespace fake
