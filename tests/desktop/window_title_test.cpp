// The real program on a real X server (an Xvfb of the test's own): what a
// desktop reads from the main window, as a window manager reads it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "res/ids.h"
#include "res/templates.h"
#include "support/child.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace {

constexpr int kMainDialog = res::IDD_FRONTEND_DIALOG;

// An X server of the test's own, on the first free display.
class VirtualDisplay {
public:
    VirtualDisplay()
        : m_server("/usr/bin/Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}) {
        if (const auto number = m_server.ReadLine(20000))
            m_name = ":" + *number;
    }
    ~VirtualDisplay() {
        if (m_server.Started()) {
            ::kill(m_server.Pid(), SIGTERM);
            m_server.Wait(5000);
        }
    }
    const std::string& Name() const { return m_name; }

private:
    test::Child m_server;
    std::string m_name;
};

// A property's bytes, whatever its type; nothing when the window lacks it.
std::optional<std::string> Property(Display* display, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None || XGetWindowProperty(display, window, atom, 0, 1 << 20, False, AnyPropertyType, &type, &format,
                                           &count, &after, &data) != Success)
        return std::nullopt;
    std::optional<std::string> bytes;
    if (type != None && data)
        bytes = std::string(reinterpret_cast<const char*>(data), count * static_cast<unsigned long>(format / 8));
    if (data)
        XFree(data);
    return bytes;
}

// The mapped top-level window of the process, or None.
Window WindowOf(Display* display, pid_t pid) {
    Window root = DefaultRootWindow(display), parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return None;
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        XWindowAttributes attributes{};
        const auto owner = Property(display, children[i], "_NET_WM_PID");
        if (!owner || owner->size() < 4 || !XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        std::uint32_t number = 0;
        owner->copy(reinterpret_cast<char*>(&number), 4);
        if (static_cast<pid_t>(number) == pid)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// Whether the program's main window comes up on the display; closes it again.
bool ComesUp(Display* display, test::Child& program) {
    Window window = None;
    const bool up = test::WaitUntil(
        [&] {
            XSync(display, False);
            window = WindowOf(display, program.Pid());
            return window != None;
        },
        20000);
    ::kill(program.Pid(), SIGTERM);
    return program.EndedCleanly(10000) && up;
}

TEST(DesktopWindow, TitleIsTheCaptionOfTheTemplateAndNothingMore) {
    VirtualDisplay server;
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not come up";
    Display* display = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(display, nullptr);

    test::TempDir config("desktop-config");
    test::Child program(CVF_FRONTEND, {},
                        {{"DISPLAY", server.Name()}, {"XDG_CONFIG_HOME", config.path()}, {"QT_QPA_PLATFORM", ""}});
    ASSERT_TRUE(program.Started());
    Window window = None;
    EXPECT_TRUE(test::WaitUntil(
        [&] {
            XSync(display, False);
            window = WindowOf(display, program.Pid());
            return window != None;
        },
        20000))
        << "no window of the program was mapped";

    if (window != None) {
        const std::string caption = res::FindDialog(kMainDialog)->caption;
        EXPECT_EQ(caption, "Corvane Frontend v1.2");
        // What a desktop shows (EWMH), and the older property beside it.
        EXPECT_EQ(Property(display, window, "_NET_WM_NAME"), caption);
        EXPECT_EQ(Property(display, window, "WM_NAME"), caption);
    }
    XCloseDisplay(display);
    ::kill(program.Pid(), SIGTERM);
    EXPECT_TRUE(program.EndedCleanly(10000));
}

// The tests start no session bus on demand: with a display and no bus
// address, libdbus would run dbus-launch (which leaves ~/.dbus in HOME and a
// bus running), found first in /usr/bin and else on PATH, where a stand-in
// that records its call waits.
TEST(DesktopWindow, TheProgramUnderTestStartsNoSessionBus) {
    VirtualDisplay server;
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not come up";
    Display* display = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(display, nullptr);

    test::TempDir dir("no-bus");
    std::filesystem::create_directory(dir / "bin");
    std::filesystem::create_symlink(CVF_FAKEPROG, dir / "bin/dbus-launch");
    const std::string log = dir / "launch.log";
    const char* path = std::getenv("PATH");
    test::Child program(CVF_FRONTEND, {},
                        {{"DISPLAY", server.Name()},
                         {"XDG_CONFIG_HOME", dir / "config"},
                         {"QT_QPA_PLATFORM", ""},
                         {"PATH", dir / "bin" + (path ? std::string(":") + path : std::string())},
                         {"CVF_FAKE_LOG", log}});
    ASSERT_TRUE(program.Started());
    EXPECT_TRUE(ComesUp(display, program)) << "the program's window did not come up and go";
    XCloseDisplay(display);
    EXPECT_TRUE(test::ReadFakeLog(log).empty()) << "dbus-launch was run: a session bus was started on demand";
}

} // namespace
