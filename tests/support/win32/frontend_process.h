// The real cvfrontend.exe as a user starts it, driven from outside its
// process: its main window found by its title, keys given through the
// system's input queue, and the run waited for to its end.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "os/win32/handle.h"
#include "support/wait.h"
#include "support/win32/driver.h"

namespace test::win32 {

class FrontendProcess {
public:
    // Starts the program with this process's environment and waits for its
    // window.
    FrontendProcess() {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        std::string commandLine = "\"" CVF_FRONTEND_EXE "\"";
        // Without this test's console, as the desktop starts it.
        if (!CreateProcessA(CVF_FRONTEND_EXE, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                            nullptr, &startup, &info)) {
            ADD_FAILURE() << "cannot start " << CVF_FRONTEND_EXE << ": " << GetLastError();
            return;
        }
        m_process = os::win32::UniqueHandle(info.hProcess);
        m_processId = info.dwProcessId;
        CloseHandle(info.hThread);
        test::WaitUntil([&] { return (m_window = FindMainWindow()) != nullptr || Ended(); }, 20000);
        EXPECT_NE(m_window, nullptr) << "the main window did not come up";
    }
    ~FrontendProcess() {
        if (m_process.Get() && !Ended()) {
            ADD_FAILURE() << "cvfrontend.exe still runs at the end of the test";
            TerminateProcess(m_process.Get(), 1);
            WaitForSingleObject(m_process.Get(), INFINITE);
        }
    }
    FrontendProcess(const FrontendProcess&) = delete;
    FrontendProcess& operator=(const FrontendProcess&) = delete;

    HWND Window() const { return m_window; }
    bool Ended() const { return m_process.Get() && WaitForSingleObject(m_process.Get(), 0) == WAIT_OBJECT_0; }
    // True when the program ended by itself before the time-out.
    bool WaitForEnd(int timeoutMs = 20000) {
        return m_process.Get() && WaitForSingleObject(m_process.Get(), static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0;
    }

    // A key pressed and released through the input queue, as a keyboard
    // gives it: to the foreground window's focus, whichever that is.
    static void Key(WORD vk) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wVk = input[1].ki.wVk = vk;
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
    }
    bool IsForeground() const { return m_window && GetForegroundWindow() == m_window; }
    // Who has the keyboard instead, for a failure's message.
    static std::string ForegroundName() {
        HWND holder = GetForegroundWindow();
        if (!holder)
            return "no window";
        char name[64] = {}, title[128] = {};
        GetClassNameA(holder, name, sizeof name);
        GetWindowTextA(holder, title, sizeof title);
        DWORD process = 0;
        GetWindowThreadProcessId(holder, &process);
        return std::string("\"") + title + "\" (" + name + ") of process " + std::to_string(process);
    }

private:
    struct Search {
        DWORD processId;
        HWND found;
    };
    static BOOL CALLBACK Visit(HWND hwnd, LPARAM lParam) {
        auto* search = reinterpret_cast<Search*>(lParam);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == search->processId && IsWindowVisible(hwnd) && Text(hwnd) == "Corvane Frontend v1.2") {
            search->found = hwnd;
            return FALSE;
        }
        return TRUE;
    }
    HWND FindMainWindow() const {
        Search search{m_processId, nullptr};
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    os::win32::UniqueHandle m_process;
    DWORD m_processId = 0;
    HWND m_window = nullptr;
};

} // namespace test::win32
