// Children are started as the launch describes it: CreateProcess with the
// application name, the command line as one text, no inherited handles, the
// inherited environment and the given working directory.
#include "os/process.h"

#include <windows.h>

#include "os/win32/handle.h"
#include "os/win32/wide.h"

namespace os {

struct ChildProcess::Impl {
    // Declared thread first, so that the process handle is closed first.
    win32::UniqueHandle thread;
    win32::UniqueHandle process;
};

std::string WholeArgument(std::string_view argument) {
    if (argument.find_first_of(" \t") == std::string_view::npos)
        return std::string(argument);
    return "\"" + std::string(argument) + "\"";
}

ChildProcess::ChildProcess(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::string& application,
                                                  const std::vector<std::string>& arguments,
                                                  const std::string& directory, int* error, ProgramPath how) {
    if (error)
        *error = 0;
    // The wide call, so that a path outside the ANSI code page starts; it
    // may write into the command line, so it gets a copy.
    std::wstring commandLine = win32::Wide(CommandLineText(application, arguments, how));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const std::wstring program = win32::Wide(application);
    const std::wstring folder = win32::Wide(directory);
    const BOOL started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                          directory.empty() ? nullptr : folder.c_str(), &startup, &info);
    if (!started) {
        if (error)
            *error = static_cast<int>(::GetLastError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->thread.Reset(info.hThread);
    impl->process.Reset(info.hProcess);
    return std::unique_ptr<ChildProcess>(new ChildProcess(std::move(impl)));
}

// The handles close with the object; a child that still runs goes on.
ChildProcess::~ChildProcess() = default;

WaitHandle ChildProcess::Handle() const { return reinterpret_cast<WaitHandle>(m_impl->process.Get()); }

int ChildProcess::Wait() {
    if (m_ended)
        return 0;
    ::WaitForSingleObject(m_impl->process.Get(), INFINITE);
    m_ended = true;
    DWORD status = 0;
    if (!::GetExitCodeProcess(m_impl->process.Get(), &status))
        return -1;
    return static_cast<int>(status);
}

} // namespace os
