// Painting: the device context of a paint message.
#pragma once

#include "gui/wnd.h"

namespace gui {
struct PaintState; // the backend's record of the painting in progress
}

class CPaintDC {
public:
    // Opens painting on the window; it paints only while the window handles
    // its paint message, as the platform's BeginPaint does.
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    // Draws the icon at its desktop size with its top left corner at x,y.
    BOOL DrawIcon(int x, int y, HICON hIcon);

    HDC m_hDC = nullptr;

private:
    gui::PaintState* m_pPaint = nullptr;
};
