// The real program on a real X server (an Xvfb of the test's own): what a
// desktop reads from the main window, as a window manager reads it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "res/ids.h"
#include "res/templates.h"
#include "support/child.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"
#include "support/wait.h"

namespace {

constexpr int kMainDialog = res::IDD_FRONTEND_DIALOG;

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

// The process's top-level window once it is mapped, or None if it never is.
Window WaitForWindow(Display* display, pid_t pid) {
    Window window = None;
    test::WaitUntil(
        [&] {
            XSync(display, False);
            window = WindowOf(display, pid);
            return window != None;
        },
        20000);
    return window;
}

// An X server of the test's own, and a connection to it.
class OnXServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_server.Name().empty()) << "Xvfb did not come up";
        m_display = XOpenDisplay(m_server.Name().c_str());
        ASSERT_NE(m_display, nullptr);
    }
    void TearDown() override {
        if (m_display)
            XCloseDisplay(m_display);
    }
    test::VirtualDisplay m_server;
    Display* m_display = nullptr;
};

using DesktopWindow = OnXServer;

// Whether the program's main window comes up on the display; closes it again.
bool ComesUp(Display* display, test::Child& program) {
    const bool up = WaitForWindow(display, program.Pid()) != None;
    ::kill(program.Pid(), SIGTERM);
    return program.EndedCleanly(10000) && up;
}

TEST_F(DesktopWindow, TitleIsTheCaptionOfTheTemplateAndNothingMore) {
    test::TempDir config("desktop-config");
    test::Child program(CVF_FRONTEND, {},
                        {{"DISPLAY", m_server.Name()}, {"XDG_CONFIG_HOME", config.path()}, {"QT_QPA_PLATFORM", ""}});
    ASSERT_TRUE(program.Started());
    const Window window = WaitForWindow(m_display, program.Pid());
    EXPECT_NE(window, None) << "no window of the program was mapped";

    if (window != None) {
        const std::string caption = res::FindDialog(kMainDialog)->caption;
        EXPECT_EQ(caption, "Corvane Frontend v1.2");
        // What a desktop shows (EWMH), and the older property beside it.
        EXPECT_EQ(Property(m_display, window, "_NET_WM_NAME"), caption);
        EXPECT_EQ(Property(m_display, window, "WM_NAME"), caption);
    }
    ::kill(program.Pid(), SIGTERM);
    EXPECT_TRUE(program.EndedCleanly(10000));
}

// The tests start no session bus on demand: with a display and no bus
// address, libdbus would run dbus-launch (which leaves ~/.dbus in HOME and a
// bus running), found first in /usr/bin and else on PATH, where a stand-in
// that records its call waits.
TEST_F(DesktopWindow, TheProgramUnderTestStartsNoSessionBus) {
    test::TempDir dir("no-bus");
    std::filesystem::create_directory(dir / "bin");
    std::filesystem::create_symlink(CVF_FAKEPROG, dir / "bin/dbus-launch");
    const std::string log = dir / "launch.log";
    const char* path = std::getenv("PATH");
    test::Child program(CVF_FRONTEND, {},
                        {{"DISPLAY", m_server.Name()},
                         {"XDG_CONFIG_HOME", dir / "config"},
                         {"QT_QPA_PLATFORM", ""},
                         {"PATH", dir / "bin" + (path ? std::string(":") + path : std::string())},
                         {"CVF_FAKE_LOG", log}});
    ASSERT_TRUE(program.Started());
    EXPECT_TRUE(ComesUp(m_display, program)) << "the program's window did not come up and go";
    EXPECT_TRUE(test::ReadFakeLog(log).empty()) << "dbus-launch was run: a session bus was started on demand";
}

std::string EntryValue(const std::string& key) {
    std::ifstream in(CVF_DESKTOP_ENTRY);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return std::string();
}

// A desktop pairs a window with its menu entry by the window's class: the
// second string of WM_CLASS is the entry's StartupWMClass.
TEST_F(DesktopWindow, ItsClassIsTheMenuEntrysStartupWMClass) {
    test::TempDir config("desktop-config");
    test::Child program(CVF_FRONTEND, {},
                        {{"DISPLAY", m_server.Name()}, {"XDG_CONFIG_HOME", config.path()}, {"QT_QPA_PLATFORM", ""}});
    ASSERT_TRUE(program.Started());
    const Window window = WaitForWindow(m_display, program.Pid());
    EXPECT_NE(window, None);
    if (window != None) {
        const std::string wmClass = Property(m_display, window, "WM_CLASS").value_or("");
        const auto split = wmClass.find('\0');
        ASSERT_NE(split, std::string::npos) << "no WM_CLASS";
        const std::string className = wmClass.substr(split + 1, wmClass.find('\0', split + 1) - split - 1);
        EXPECT_FALSE(EntryValue("StartupWMClass").empty()) << "the menu entry names no window class";
        EXPECT_EQ(className, EntryValue("StartupWMClass"));
    }
    ::kill(program.Pid(), SIGTERM);
    EXPECT_TRUE(program.EndedCleanly(10000));
}

struct PageOnScreen {
    double x = 0, y = 0, width = 0, height = 0;
    unsigned long frame = 0; // 0xRRGGBB
};

// Whether one row (or column) near `at` of the image is, over the middle of
// the edge's length, all in the frame's colour.
bool EdgeAt(XImage* image, double at, int from, int to, bool horizontal, unsigned long frame) {
    for (int line = static_cast<int>(at) - 1; line <= static_cast<int>(at) + 1; ++line) {
        int matches = 0, count = 0;
        for (int i = from; i < to; ++i, ++count) {
            const int px = horizontal ? i : line, py = horizontal ? line : i;
            if (px < 0 || py < 0 || px >= image->width || py >= image->height)
                continue;
            if ((XGetPixel(image, px, py) & 0xFFFFFF) == frame)
                ++matches;
        }
        if (count > 0 && matches >= count * 9 / 10)
            return true;
    }
    return false;
}

class PageFrame : public OnXServer, public ::testing::WithParamInterface<const char*> {};

// At every scale, 150 % (the usual setting of a laptop) among them, on the X
// server's real pixels: the page's frame shows on all four edges, its top
// and left among them.
TEST_P(PageFrame, HasAllFourEdgesOnTheScreen) {
    test::TempDir config("desktop-config");
    test::Child probe(CVF_DIALOG_PROBE, {"--report-geometry", std::to_string(res::IDD_FILE_PAGE)},
                      {{"DISPLAY", m_server.Name()},
                       {"XDG_CONFIG_HOME", config.path()},
                       {"QT_QPA_PLATFORM", "xcb"},
                       {"QT_SCALE_FACTOR", GetParam()}});
    ASSERT_TRUE(probe.Started());
    PageOnScreen page;
    while (const auto line = probe.ReadLine()) {
        if (line->rfind("geometry ", 0) == 0) {
            std::istringstream fields(line->substr(9));
            std::string color;
            fields >> page.x >> page.y >> page.width >> page.height >> color;
            page.frame = std::stoul(color.substr(1), nullptr, 16);
        }
        if (*line == "ready" || line->rfind("error", 0) == 0)
            break;
    }
    ASSERT_GT(page.width, 0) << "the probe reported no page";
    const int left = static_cast<int>(page.x), top = static_cast<int>(page.y);
    const int right = static_cast<int>(page.x + page.width), bottom = static_cast<int>(page.y + page.height);
    bool edges[4] = {};
    // The page is painted a little after the window maps.
    const bool all = test::WaitUntil(
        [&] {
            XImage* image =
                XGetImage(m_display, DefaultRootWindow(m_display), 0, 0, right + 4, bottom + 4, AllPlanes, ZPixmap);
            if (!image)
                return false;
            const int inset = static_cast<int>(page.width / 10);
            edges[0] = EdgeAt(image, page.y, left + inset, right - inset, true, page.frame);
            edges[1] = EdgeAt(image, page.y + page.height - 1, left + inset, right - inset, true, page.frame);
            edges[2] = EdgeAt(image, page.x, top + inset, bottom - inset, false, page.frame);
            edges[3] = EdgeAt(image, page.x + page.width - 1, top + inset, bottom - inset, false, page.frame);
            XDestroyImage(image);
            return edges[0] && edges[1] && edges[2] && edges[3];
        },
        10000);
    EXPECT_TRUE(all) << "edges found: top " << edges[0] << ", bottom " << edges[1] << ", left " << edges[2]
                     << ", right " << edges[3];
    ::kill(probe.Pid(), SIGTERM);
    EXPECT_TRUE(probe.EndedCleanly(10000));
}

INSTANTIATE_TEST_SUITE_P(Scales, PageFrame, ::testing::Values("1", "1.25", "1.5", "1.75", "2"), [](const auto& info) {
    return "Percent" + std::to_string(static_cast<int>(std::stod(info.param) * 100 + 0.5));
});

} // namespace
