// What the tests of real engines share: the environment an engine runs in
// without a display, its output taken into a file, the pages set for a time
// demo, and Launch pressed under a watchdog.
#pragma once

#include <QString>
#include <QWidget>

#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace engine_test {

inline constexpr int kWatchdogMs = 60000;

// Sets an environment variable, or removes it for null, until it goes.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Sends standard output and error to a file while it lives: the engine
// inherits both, and this is where it says what it loaded.
class CapturedOutput {
public:
    explicit CapturedOutput(const std::string& path);
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

private:
    int m_out = -1;
    int m_err = -1;
};

// SDL's dummy drivers, and no display: a timedemo ends through the engine's
// error exit, which on a display waits for a click on its box. The engine's
// configuration and saves go to the temporary folder.
struct HeadlessEngine {
    explicit HeadlessEngine(const test::TempDir& dir)
        : home("HOME", dir.path().c_str()), data("XDG_DATA_HOME", (dir / "data").c_str()) {}
    const ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    const ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    const ScopedEnv display{"DISPLAY", nullptr};
    const ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
    const ScopedEnv home;
    const ScopedEnv data;
};

QWidget* ShowPage(QWidget* window, int tab, int pageId);

// Sets the pages for a time demo with no sound and no screen drawing.
void ChooseTimeDemo(QWidget* window, const QString& demo);

// Presses Launch with the engine's output going to the file output. The
// watchdog runs inside the launch's wait, which returns once the engine is
// gone; true when it had to kill the engine. It kills every process below
// this one: a sandboxed engine is not the launched process's own child, and
// lives on when only that one ends.
bool LaunchUnderWatchdog(QWidget* window, const std::string& output);

} // namespace engine_test
