/*
 * Drives real dialogs on the test's own thread by sending or posting window messages, then pumping
 * the queue so that a step has taken effect when it returns. A modal dialog holds the thread in
 * its own loop, so whatever must happen meanwhile runs from thread timers which that loop
 * dispatches: the script of RunModal, the handlers armed for coming dialogs, and a watchdog that
 * cancels unanswered boxes. These share unlocked globals, so the calls belong on one thread, and a
 * handler must be armed before the step that shows its dialog. The same pump is installed at
 * start-up as what WaitUntil does between two checks.
 */
#include "support/win32/driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "gui/dialog.h"
#include "gui/win32/state.h"

namespace test::win32 {

HWND HandleOf(const CWnd& wnd) { return gui::HandleOf(wnd); }

HWND Control(HWND parent, int id) {
    HWND control = parent ? GetDlgItem(parent, id) : nullptr;
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

// Stops at a missing page, so that one cause reports one failure.
HWND PageControl(HWND dialog, int page, int id) {
    HWND pageWindow = Control(dialog, page);
    return pageWindow ? Control(pageWindow, id) : nullptr;
}

std::string Text(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    // One character more than the length, for the terminator. The second resize cuts to what was
    // really copied, as the length asked for may be too large: "OK" takes 3, then shrinks to 2.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), length + 1)));
    return text;
}

namespace {
void Dispatch(MSG& msg) {
    // As the dialog manager's own modal loop: the message filter first.
    if (CallMsgFilterA(&msg, MSGF_DIALOGBOX))
        return;
    // IsDialogMessageA has to be given the dialog, not the control, to act on Tab, Enter and
    // Escape; what it handled must not be dispatched again. A thread timer's message has no window
    // and goes straight on to DispatchMessageA, which calls the timer's procedure.
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && IsDialogMessageA(root, &msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

void PumpPending() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        Dispatch(msg);
}
} // namespace

void Type(HWND edit, const std::string& text) {
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    if (text.empty()) // a person empties the box with Backspace
        SendMessageA(edit, WM_CHAR, VK_BACK, 1);
    // The first character replaces the selection. The unsigned type keeps a byte above 127 from
    // being sign-extended: 0xE9 is sent as 233.
    for (unsigned char c : text)
        SendMessageA(edit, WM_CHAR, c, 1);
    PumpPending();
}

void Key(UINT vk) {
    HWND focus = GetFocus();
    // Posted, so that the key passes through Dispatch and the dialog manager sees it; a sent one
    // would go straight to the control, and Tab would not move the focus.
    PostMessageA(focus, WM_KEYDOWN, vk, 1);
    // Bit 30 says the key was down before, bit 31 that it is being released.
    PostMessageA(focus, WM_KEYUP, vk, 1 | (1u << 30) | (1u << 31));
    PumpPending();
}

void ClickAt(HWND hwnd, POINT client) {
    const LPARAM at = MAKELPARAM(client.x, client.y);
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(hwnd, WM_LBUTTONUP, 0, at);
    PumpPending();
}

void Click(HWND hwnd) {
    RECT rect{};
    GetClientRect(hwnd, &rect);
    ClickAt(hwnd, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

namespace {
// The thread's messages, the dialog manager's keys included, between two
// checks of a wait.
void HandlePending(int maxMs) {
    // Wakes as soon as a message arrives, so maxMs is only the longest pause before the condition
    // is checked again.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(maxMs), QS_ALLINPUT);
    PumpPending();
}
// SetPendingHandler returns nothing, so the comma expression supplies the value that lets a
// constant's initialiser make the call.
[[maybe_unused]] const bool g_handlerInstalled = (SetPendingHandler(HandlePending), true);
} // namespace

namespace {
// One call of RunModal, living on its stack; ran keeps the script from starting twice and shows
// afterwards whether the dialog came up.
struct ModalRun {
    CDialog* dlg;
    const std::function<void(HWND)>* script;
    bool ran = false;
};
// The innermost run. RunModal puts the outer one back, so a script may itself run another dialog.
ModalRun* g_run = nullptr;
HWND g_runDialog = nullptr; // the window of the innermost RunModal

void CALLBACK RunScript(HWND, UINT, UINT_PTR timer, DWORD) {
    // Each timer fires once and is set anew if the dialog is not up: a repeating one would go on
    // firing in the message loops the script runs.
    KillTimer(nullptr, timer);
    ModalRun* run = g_run;
    if (!run || run->ran)
        return;
    HWND hwnd = HandleOf(*run->dlg);
    if (!hwnd || !IsWindowVisible(hwnd)) {
        SetTimer(nullptr, 0, 20, RunScript); // not up yet
        return;
    }
    run->ran = true;
    g_runDialog = hwnd;
    (*run->script)(hwnd);
    // An ended dialog is hidden at once and destroyed by its own loop.
    if (HWND left = HandleOf(*run->dlg); left && IsWindowVisible(left)) {
        ADD_FAILURE() << "the script left the dialog open";
        // Without this DoModal would not return and the test would hang.
        run->dlg->EndDialog(IDCANCEL);
    }
}
} // namespace

namespace {
BOOL CALLBACK FindStaticText(HWND hwnd, LPARAM lParam) {
    auto* text = reinterpret_cast<std::string*>(lParam);
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (std::string(name) == "Static" && GetWindowTextLengthA(hwnd) > 0) {
        *text = Text(hwnd);
        return FALSE;
    }
    return TRUE;
}

// A box nobody answers would hold the test until its time-out: one that
// stays up longer than any step takes fails the test and is cancelled.
constexpr DWORD kUnansweredMs = 10000;
// since is when the watchdog first saw the box, or last cancelled it.
struct Seen {
    HWND hwnd;
    DWORD since;
};
std::vector<Seen> g_seen;

// Passes over the scripted dialog, which may stay up as long as its script needs. "#32770" is the
// system's class for dialogs, message boxes included.
BOOL CALLBACK NoteDialog(HWND hwnd, LPARAM) {
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (hwnd == g_runDialog || !IsWindowVisible(hwnd) || std::string(name) != "#32770")
        return TRUE;
    const DWORD now = GetTickCount();
    for (Seen& seen : g_seen) {
        if (seen.hwnd != hwnd)
            continue;
        // A box first seen at 1000 is cancelled at the first look after 11000.
        if (now - seen.since > kUnansweredMs) {
            std::string text;
            EnumChildWindows(hwnd, FindStaticText, reinterpret_cast<LPARAM>(&text));
            ADD_FAILURE() << "a box nobody answered: \"" << Text(hwnd) << "\" " << text;
            PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            // Starts the time again, so a box that stays up despite the cancel is not reported at
            // every tick.
            seen.since = now;
        }
        return TRUE;
    }
    g_seen.push_back({hwnd, now});
    return TRUE;
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), NoteDialog, 0); }
} // namespace

INT_PTR RunModal(CDialog& dlg, const std::function<void(HWND dialog)>& script) {
    ModalRun run{&dlg, &script};
    ModalRun* outer = g_run;
    g_run = &run;
    // Both timers are set before DoModal, which blocks until the dialog ends.
    SetTimer(nullptr, 0, 20, RunScript);
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 500, Watchdog);
    const INT_PTR result = dlg.DoModal();
    KillTimer(nullptr, watchdog);
    g_seen.clear();
    g_run = outer;
    EXPECT_TRUE(run.ran) << "the dialog never came up";
    return result;
}

namespace {
// Shared by two searches that use except differently: FindDialog passes over that window,
// FindOwnedDialog looks for dialogs owned by it.
struct FindContext {
    HWND except;
    HWND found;
};
BOOL CALLBACK FindDialog(HWND hwnd, LPARAM lParam) {
    auto* context = reinterpret_cast<FindContext*>(lParam);
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (hwnd != context->except && IsWindowVisible(hwnd) && std::string(name) == "#32770") {
        context->found = hwnd;
        return FALSE;
    }
    return TRUE;
}
} // namespace

HWND FindModal(HWND except) {
    FindContext context{except, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&context));
    return context.found;
}

namespace {
struct PendingDialog {
    HWND owner;
    std::function<void(HWND)> handler;
};
// Handlers in the order they were armed. The RunPending timer exists just while there are entries.
std::vector<PendingDialog> g_pending;

BOOL CALLBACK FindOwnedDialog(HWND hwnd, LPARAM lParam) {
    auto* context = reinterpret_cast<FindContext*>(lParam);
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (IsWindowVisible(hwnd) && std::string(name) == "#32770" && GetWindow(hwnd, GW_OWNER) == context->except) {
        context->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK RunPending(HWND, UINT, UINT_PTR timer, DWORD) {
    for (auto it = g_pending.begin(); it != g_pending.end(); ++it) {
        FindContext context{it->owner, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), FindOwnedDialog, reinterpret_cast<LPARAM>(&context));
        if (!context.found)
            continue;
        // Taken out of the list before it runs: the handler may arm another, which can move the
        // vector's storage, or run a message loop in which this timer fires again and would find
        // the same entry.
        const std::function<void(HWND)> handler = std::move(it->handler);
        g_pending.erase(it);
        if (g_pending.empty())
            KillTimer(nullptr, timer);
        handler(context.found);
        return;
    }
}
} // namespace

void OnNextOwnedDialog(HWND owner, const std::function<void(HWND dialog)>& handler) {
    g_pending.push_back({owner, handler});
    if (g_pending.size() == 1)
        SetTimer(nullptr, 0, 50, RunPending);
}

// The object behind seen is filled from the box's loop, so it must live until the box is answered.
void AnswerNextMessageBox(HWND owner, MessageSeen& seen) {
    seen = MessageSeen{};
    OnNextOwnedDialog(owner, [&seen](HWND box) {
        seen.caption = Text(box);
        EnumChildWindows(box, FindStaticText, reinterpret_cast<LPARAM>(&seen.text));
        seen.seen = true;
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
}

namespace {
// The device context of a window (the screen for nullptr), released on
// every path.
class UniqueWindowDC {
public:
    explicit UniqueWindowDC(HWND hwnd) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {}
    ~UniqueWindowDC() {
        if (m_dc)
            ReleaseDC(m_hwnd, m_dc);
    }
    UniqueWindowDC(const UniqueWindowDC&) = delete;
    UniqueWindowDC& operator=(const UniqueWindowDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_hwnd;
    HDC m_dc;
};

// A bitmap the screen is copied into, freed on every path.
class ScreenCopy {
public:
    // The bitmap is made to match the screen and not the new memory context, which starts with a
    // monochrome bitmap and would give a monochrome copy.
    ScreenCopy(HDC screen, int width, int height)
        : m_dc(CreateCompatibleDC(screen)), m_bitmap(CreateCompatibleBitmap(screen, width, height)) {}
    ~ScreenCopy() {
        if (m_bitmap)
            DeleteObject(m_bitmap);
        if (m_dc)
            DeleteDC(m_dc);
    }
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;
    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
};
} // namespace

bool Capture(HWND hwnd, const std::string& path) {
    // Painted at once, frame and children included, so that the copy shows the window's present
    // state.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    PumpPending();
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return false;
    UniqueWindowDC screen(nullptr);
    ScreenCopy copy(screen.Get(), width, height);
    if (!copy.dc() || !copy.bitmap())
        return false;
    {
        // The block ends the selection first, as GetDIBits needs a bitmap that is not selected
        // into a device context.
        gui::ScopedSelectObject selected(copy.dc(), copy.bitmap());
        BitBlt(copy.dc(), 0, 0, width, height, screen.Get(), rect.left, rect.top, SRCCOPY);
    }
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    // A positive height asks for the rows from the bottom up, the usual order in a BMP.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * height);
    if (!GetDIBits(copy.dc(), copy.bitmap(), 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                   DIB_RGB_COLORS))
        return false;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, as a 24-bit picture needs no colour table.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    // False when the file could not be opened or a write failed.
    return static_cast<bool>(out);
}

} // namespace test::win32
