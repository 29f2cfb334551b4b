// The real program on a real X server (an Xvfb of the test's own): what a
// desktop reads from the main window, as a window manager reads it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "res/ids.h"
#include "res/templates.h"
#include "support/child.h"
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

TEST(DesktopWindow, TitleIsTheCaptionOfTheTemplateAndNothingMore) {
    test::VirtualDisplay server;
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

} // namespace
