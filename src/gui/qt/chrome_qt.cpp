// What a top-level window is beyond its controls: system commands, the paint
// message, icons, and the messages a window sends itself.
#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <map>
#include <memory>
#include <optional>
#include <span>

#include "gui/app.h"
#include "gui/backend.h"
#include "gui/qt/state.h"
#include "res/icons.h"

namespace gui {

namespace {

std::map<UINT, std::unique_ptr<HICON__>>& Icons() {
    static std::map<UINT, std::unique_ptr<HICON__>> icons;
    return icons;
}

} // namespace

// An icon whose images are decoded when one is first asked for, not when it
// is loaded: the main dialog loads its icon before it is shown, and decoding
// every size of it is a tenth of the start-up's work. It then answers as the
// icon of the decoded images does (Qt's own engine, made with addPixmap).
class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(std::span<const res::IconImage> images)
        : m_images(images), m_decoded(std::make_shared<std::optional<QIcon>>()) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // As Qt's engine paints: a pixmap of the rectangle's device size.
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Decoded().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Decoded().availableSizes(mode, state);
    }
    bool isNull() override { return m_images.empty(); }
    QString key() const override { return QStringLiteral("cvf-png"); }
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    const QIcon& Decoded() {
        if (!*m_decoded) {
            QIcon icon;
            for (const res::IconImage& image : m_images) {
                QPixmap decoded;
                if (decoded.loadFromData(image.png.data(), static_cast<uint>(image.png.size()), "PNG"))
                    icon.addPixmap(decoded);
            }
            *m_decoded = icon;
        }
        return **m_decoded;
    }

    std::span<const res::IconImage> m_images;
    std::shared_ptr<std::optional<QIcon>> m_decoded; // shared with the clones
};

namespace {

// The desktop's icon size, as the platform's default is.
constexpr int kIconSize = 32;

} // namespace

void SendSysCommand(QWidget* window, UINT id) {
    if (IsWaitingForChild())
        return;
    if (CWnd* wnd = WndOf(window)) {
        const MessageScope handling(wnd, WM_SYSCOMMAND, id);
        wnd->OnSysCommand(id, 0);
    }
}

void SendPaint(QWidget* window) {
    if (CWnd* wnd = WndOf(window)) {
        const MessageScope handling(wnd, WM_PAINT, 0);
        wnd->OnPaint();
    }
}

QIcon IconOf(HICON icon) { return icon ? icon->icon : QIcon(); }

void ReleaseIcons() { Icons().clear(); }

} // namespace gui

HICON AfxLoadIcon(UINT nIDResource) {
    auto& icons = gui::Icons();
    if (auto found = icons.find(nIDResource); found != icons.end())
        return found->second.get();
    const auto images = res::FindIcon(static_cast<int>(nIDResource));
    if (images.empty())
        return nullptr;
    auto icon = std::make_unique<HICON__>();
    icon->icon = QIcon(new gui::LazyIconEngine(images));
    HICON handle = icon.get();
    icons.emplace(nIDResource, std::move(icon));
    return handle;
}

int GetSystemMetrics(int nIndex) { return nIndex == SM_CXICON || nIndex == SM_CYICON ? gui::kIconSize : 0; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = gui::WidgetOf(*this);
    switch (message) {
    case WM_SYSCOMMAND: {
        const gui::MessageScope handling(this, message, wParam);
        OnSysCommand(static_cast<UINT>(wParam), lParam);
        return 0;
    }
    case WM_SETICON:
        // One icon carries every size; the desktop picks big or small from it.
        if (widget)
            widget->window()->setWindowIcon(gui::IconOf(reinterpret_cast<HICON>(lParam)));
        return 0;
    case WM_QUERYDRAGICON: {
        const gui::MessageScope handling(this, message, wParam);
        return reinterpret_cast<LRESULT>(OnQueryDragIcon());
    }
    case WM_ICONERASEBKGND: // the desktop draws a minimised window's background
    default:
        return 0;
    }
}

BOOL CWnd::IsIconic() const {
    QWidget* widget = gui::WidgetOf(*this);
    return widget && widget->window()->isMinimized();
}

void CWnd::GetClientRect(CRect* lpRect) const {
    QWidget* client = gui::ClientOf(*this);
    *lpRect = CRect{0, 0, client ? client->width() : 0, client ? client->height() : 0};
}
