// Preloaded into a Qt program by the start-up benchmark: at the first paint
// of a top-level window it writes the monotonic clock (and the processor time used) to the descriptor named
// by CVF_FIRSTPAINT_FD and ends the application's event loops. Without that variable it
// does nothing, so the measured program needs no option of its own.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

long long Nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

class FirstPaintFilter : public QObject {
public:
    explicit FirstPaintFilter(int fd) : m_fd(fd) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip)
            return false;
        m_seen = true;
        // Queued, so that the stamp follows the whole paint pass of the window
        // (its children included), not only the window's own background.
        const QPointer<QWidget> window(widget);
        QMetaObject::invokeMethod(
            this, [this, window] { Stamp(window); }, Qt::QueuedConnection);
        return false;
    }

private:
    void Stamp(QWidget* window) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        // The processor time as well: it tells the program's own work from
        // waiting for a busy machine.
        timespec cpu{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%lld %lld\n", Nanoseconds(now), Nanoseconds(cpu));
        if (n > 0 && ::write(m_fd, line, static_cast<size_t>(n)) < 0)
            std::perror("cvf_firstpaint");
        ::close(m_fd);
        // For a person to check that both programs show the same window.
        const char* shot = std::getenv("CVF_FIRSTPAINT_SHOT");
        if (shot && *shot && window)
            window->grab().save(QString::fromLocal8Bit(shot));
        // exit(), not quit(): it ends every running loop, a modal dialog's too.
        QCoreApplication::exit(0);
    }

    int m_fd;
    bool m_seen = false;
};

void Install() {
    const char* fd = std::getenv("CVF_FIRSTPAINT_FD");
    if (!fd || !*fd)
        return;
    char* end = nullptr;
    const long value = std::strtol(fd, &end, 10);
    if (*end != '\0' || value < 0)
        return;
    auto* filter = new FirstPaintFilter(static_cast<int>(value));
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
