// The helpers the portable part of the layer offers every backend.
#include "gui/backend.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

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
} // namespace

bool IsWaitingForChild() { return g_waits > 0; }
WaitScope::WaitScope() { ++g_waits; }
WaitScope::~WaitScope() { --g_waits; }

} // namespace gui
