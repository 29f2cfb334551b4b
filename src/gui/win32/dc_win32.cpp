// Painting between BeginPaint and EndPaint.
#include <windows.h>

#include "gui/dc.h"
#include "gui/win32/state.h"

CPaintDC::CPaintDC(CWnd* pWnd) {
    HWND hwnd = pWnd ? gui::HandleOf(*pWnd) : nullptr;
    if (!hwnd)
        return;
    // EndPaint needs the same window and paint structure as BeginPaint, so both are kept until the
    // destructor. Without a window nothing is allocated and EndPaint is skipped.
    m_pPaint = new gui::PaintState;
    m_pPaint->hwnd = hwnd;
    m_hDC = BeginPaint(hwnd, &m_pPaint->paint);
}

CPaintDC::~CPaintDC() {
    if (m_pPaint)
        EndPaint(m_pPaint->hwnd, &m_pPaint->paint);
    delete m_pPaint;
}

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon) { return m_hDC && hIcon ? ::DrawIcon(m_hDC, x, y, hIcon) : FALSE; }
