// The helpers the portable part of the layer offers every backend.
#include "gui/backend.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gui/app.h"
#include "res/templates.h"

namespace gui {

void Fatal(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

void NoSuchControl(const CWnd& wnd, int id) {
    const res::DialogTemplate* tpl = TemplateOf(wnd);
    const int tplId = tpl ? tpl->id : 0;
    if (!wnd.IsWindow())
        Fatal("control %d looked up in window %d, which does not exist", id, tplId);
    Fatal("template %d has no control %d", tplId, id);
}

CWnd* OwnerWindow(CWnd* parent, const CWnd* self) {
    CWnd* owner = parent ? parent : AfxGetThread()->GetMainWnd();
    return owner != self ? owner : nullptr;
}

namespace {
int g_waits = 0;
// Windows asked to close during the wait, in the order asked.
std::vector<CWnd*> g_closesAfterWait;
} // namespace

bool IsWaitingForChild() { return g_waits > 0; }
WaitScope::WaitScope() { ++g_waits; }

WaitScope::~WaitScope() {
    if (--g_waits > 0)
        return;
    // Each asked once more, as the request would have been handled had it
    // waited in the queue.
    const std::vector<CWnd*> closes = std::move(g_closesAfterWait);
    g_closesAfterWait.clear();
    for (CWnd* wnd : closes)
        if (wnd->IsWindow())
            PostClose(*wnd);
}

void CloseAfterWait(CWnd& wnd) {
    if (std::find(g_closesAfterWait.begin(), g_closesAfterWait.end(), &wnd) != g_closesAfterWait.end())
        return;
    g_closesAfterWait.push_back(&wnd);
    wnd.OnEndSession(TRUE);
}

} // namespace gui
