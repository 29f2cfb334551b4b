// Waiting for a handle while the windows stay painted: the wait ends when the
// handle is signalled (a pipe stands in for a process descriptor), drops the
// user's input meanwhile for good, and shows the wait cursor and a disabled
// window only during it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/dialog.h"
#include "gui/wait.h"
#include "res/templates.h"
#include "support/window_helpers.h"

namespace {

using res::ControlKind;

constexpr int kEdit = 900;
constexpr int kButton = 901;

constexpr res::ControlTemplate kControls[] = {
    {kEdit, ControlKind::Edit, "", 5, 5, 60, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP},
    {kButton, ControlKind::PushButton, "Press", 70, 5, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};

constexpr res::DialogTemplate kTemplate = {
    9800, "Busy", 0, 0, 120, 30, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, "MS Sans Serif", 8, 0, kControls,
};

class Busy : public CDialog {
public:
    Busy() : CDialog(kTemplate) {}
    BOOL OnCommand(UINT id) override {
        commands.push_back(static_cast<int>(id));
        return CDialog::OnCommand(id);
    }
    void OnCancel() override { ++cancels; }
    void OnEndSession(BOOL ending) override { sessionEnds += ending ? 1 : 0; }
    std::vector<int> commands;
    int cancels = 0;
    int sessionEnds = 0;
};

// The read end becomes readable when a byte is written.
class Pipe {
public:
    Pipe() { m_ok = ::pipe(m_fd) == 0; }
    ~Pipe() {
        if (m_ok) {
            ::close(m_fd[0]);
            ::close(m_fd[1]);
        }
    }
    bool ok() const { return m_ok; }
    std::intptr_t handle() const { return m_fd[0]; }
    void Signal() { EXPECT_EQ(::write(m_fd[1], "x", 1), 1); }

private:
    int m_fd[2] = {-1, -1};
    bool m_ok = false;
};

class WaitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pipe.ok());
        ASSERT_EQ(QApplication::overrideCursor(), nullptr);
        ASSERT_TRUE(m_dlg.Create(nullptr));
        ASSERT_TRUE(test::ShowActive(m_dlg));
    }
    void TearDown() override { m_dlg.DestroyWindow(); }
    QWidget* window() { return test::WidgetOf(m_dlg); }
    QWidget* control(int id) { return test::Control(window(), id); }

    // Runs step from the event loop of the wait, then signals the handle.
    void WaitWhile(const std::function<void()>& step) {
        QObject guard;
        bool ran = false;
        QTimer::singleShot(0, &guard, [&] {
            ran = true;
            step();
            m_pipe.Signal();
        });
        gui::WaitWhileResponsive(m_pipe.handle());
        EXPECT_TRUE(ran);
    }

    Pipe m_pipe;
    Busy m_dlg;
};

TEST_F(WaitFixture, ReturnsWhenSignalledBusyOnlyMeanwhile) {
    Qt::CursorShape during = Qt::ArrowCursor;
    bool hadCursor = false, enabled = false, visible = false;
    WaitWhile([&] {
        hadCursor = QApplication::overrideCursor() != nullptr;
        if (hadCursor)
            during = QApplication::overrideCursor()->shape();
        enabled = window()->isEnabled() && control(kButton)->isEnabled();
        visible = window()->isVisible();
    });
    EXPECT_TRUE(hadCursor);
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Disabled meanwhile, as the owner of a modal window is, and enabled again.
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(window()->isEnabled());
    EXPECT_TRUE(control(kButton)->isEnabled());
}

TEST_F(WaitFixture, KeepsPainting) {
    // A paint asked for during the wait arrives during the wait.
    int paints = 0;
    class PaintCounter : public QObject {
    public:
        explicit PaintCounter(int& n) : m_n(n) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                ++m_n;
            return false;
        }
        int& m_n;
    } counter(paints);
    control(kButton)->installEventFilter(&counter);
    QApplication::processEvents();
    paints = 0;

    QObject guard;
    QTimer poll;
    int polls = 0;
    int paintsDuring = -1;
    QObject::connect(&poll, &QTimer::timeout, &guard, [&] {
        if (polls++ == 0) {
            control(kButton)->update();
            return;
        }
        // Ends the wait once the paint came, or after enough turns of the loop.
        if (paints > 0 || polls > 200) {
            paintsDuring = paints;
            poll.stop();
            m_pipe.Signal();
        }
    });
    poll.start(5);
    gui::WaitWhileResponsive(m_pipe.handle());
    EXPECT_GT(paintsDuring, 0);
}

// A loop run inside the wait (a dialog opened there) while the handle becomes
// signalled: the wait hears of the handle once. A handle that stays readable
// must not wake the inner loop on every turn, which then never sleeps.
TEST_F(WaitFixture, TheHandleIsHeardOfOnceWhileALoopInsideTheWaitRuns) {
    class ActivationCounter : public QObject {
    public:
        explicit ActivationCounter(std::intptr_t fd) : m_fd(fd) {}
        bool eventFilter(QObject* receiver, QEvent* event) override {
            auto* notifier = qobject_cast<QSocketNotifier*>(receiver);
            if (event->type() == QEvent::SockAct && notifier && notifier->socket() == m_fd)
                ++count;
            return false;
        }
        int count = 0;

    private:
        std::intptr_t m_fd;
    } counter(m_pipe.handle());
    QApplication::instance()->installEventFilter(&counter);
    int heard = -1;
    QTimer::singleShot(0, [&] {
        QEventLoop inner;
        m_pipe.Signal();
        // Turns of the inner loop, one zero timer each: until the wait has
        // heard of the handle, then fifty more.
        int turns = 0, after = 0;
        std::function<void()> turn = [&] {
            ++turns;
            if (counter.count > 0)
                ++after;
            if (after >= 50 || turns > 100000) {
                inner.quit();
                return;
            }
            QTimer::singleShot(0, &inner, turn);
        };
        QTimer::singleShot(0, &inner, turn);
        inner.exec();
        heard = counter.count;
    });
    gui::WaitWhileResponsive(m_pipe.handle());
    QApplication::instance()->removeEventFilter(&counter);
    EXPECT_EQ(heard, 1);
}

TEST_F(WaitFixture, AnAlreadySignalledHandleReturns) {
    m_pipe.Signal();
    gui::WaitWhileResponsive(m_pipe.handle());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Wait, MinusOneReturnsAtOnceWithoutRunningTheEventLoop) {
    QObject guard;
    bool loopRan = false;
    QTimer::singleShot(0, &guard, [&] { loopRan = true; });
    gui::WaitWhileResponsive(-1);
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A close request during the wait (the close box, or the window manager's
// through the platform's window): the window keeps at once what it keeps at
// the end of the session, once however often it is asked, and is closed
// when the wait is over.
TEST_F(WaitFixture, ACloseRequestIsKeptForTheEndOfTheWait) {
    int sessionEndsDuring = -1, cancelsDuring = -1;
    WaitWhile([&] {
        window()->close();
        window()->windowHandle()->close();
        test::HandleQueued();
        sessionEndsDuring = m_dlg.sessionEnds;
        cancelsDuring = m_dlg.cancels;
    });
    EXPECT_EQ(sessionEndsDuring, 1);
    EXPECT_EQ(cancelsDuring, 0);
    test::HandleQueued();
    EXPECT_EQ(m_dlg.cancels, 1) << "closed once the wait was over";
    EXPECT_EQ(m_dlg.sessionEnds, 1);
}

// ------------------------------------------------- input during the wait

struct InputCase {
    const char* name;
    std::function<void(QWidget* window)> act;
    // Whether the act took effect (checked after it was dropped, and after it
    // is repeated once the wait is over).
    std::function<bool(QWidget* window, const Busy& dlg)> tookEffect;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

QWidget* ControlOf(QWidget* window, int id) { return test::Control(window, id); }

bool Pressed(QWidget*, const Busy& dlg) { return dlg.commands == std::vector<int>{kButton}; }

class DroppedInputTest : public WaitFixture, public ::testing::WithParamInterface<InputCase> {};

TEST_P(DroppedInputTest, IsNeitherHandledNorReplayed) {
    const InputCase& c = GetParam();
    WaitWhile([&] { c.act(window()); });
    // Whatever was queued has had its chance to arrive.
    test::HandleQueued();
    EXPECT_FALSE(c.tookEffect(window(), m_dlg));
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(m_dlg.IsWindow());

    // The same act works once the wait is over.
    QApplication::setActiveWindow(window());
    c.act(window());
    QApplication::processEvents();
    EXPECT_TRUE(c.tookEffect(window(), m_dlg));
}

INSTANTIATE_TEST_SUITE_P(
    Acts, DroppedInputTest,
    ::testing::Values(InputCase{"ClickOnAButton", [](QWidget* w) { test::Click(ControlOf(w, kButton)); }, Pressed},
                      InputCase{"ClickPostedToAButton",
                                [](QWidget* w) {
                                    QWidget* button = ControlOf(w, kButton);
                                    const QPointF local(button->width() / 2.0, button->height() / 2.0);
                                    const QPointF global = button->mapToGlobal(local);
                                    QCoreApplication::postEvent(button,
                                                                new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                                                Qt::LeftButton, Qt::LeftButton, {}));
                                    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease,
                                                                                        local, global, Qt::LeftButton,
                                                                                        Qt::NoButton, {}));
                                },
                                Pressed},
                      InputCase{"SpaceOnTheFocusedButton",
                                [](QWidget* w) {
                                    ControlOf(w, kButton)->setFocus();
                                    QTest::keyClick(ControlOf(w, kButton), Qt::Key_Space);
                                },
                                Pressed},
                      InputCase{"TypingIntoTheEdit",
                                [](QWidget* w) {
                                    ControlOf(w, kEdit)->setFocus();
                                    QTest::keyClicks(ControlOf(w, kEdit), "abc");
                                },
                                [](QWidget* w, const Busy&) {
                                    return qobject_cast<QLineEdit*>(ControlOf(w, kEdit))->text() == "abc";
                                }},
                      InputCase{"EscapeKey", [](QWidget* w) { QTest::keyClick(ControlOf(w, kEdit), Qt::Key_Escape); },
                                [](QWidget*, const Busy& dlg) { return dlg.cancels == 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
