// Painting with QPainter, inside the window's paint message only, as the
// platform's BeginPaint paints.
#include <QPainter>

#include "gui/dc.h"
#include "gui/qt/state.h"

CPaintDC::CPaintDC(CWnd* pWnd) {
    QWidget* widget = pWnd ? gui::WidgetOf(*pWnd) : nullptr;
    // Painting is allowed only inside the window's paint message.
    if (!widget || !gui::CurrentMessageOf(pWnd, WM_PAINT))
        return;
    m_hDC = new HDC__;
    m_hDC->painter.begin(widget);
}

CPaintDC::~CPaintDC() {
    if (m_hDC)
        m_hDC->painter.end();
    delete m_hDC;
}

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon) {
    if (!m_hDC || !hIcon || !m_hDC->painter.isActive())
        return FALSE;
    const int size = GetSystemMetrics(SM_CXICON);
    m_hDC->painter.drawPixmap(x, y, hIcon->icon.pixmap(size, size));
    return TRUE;
}
