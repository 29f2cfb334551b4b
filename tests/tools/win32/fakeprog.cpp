// Plays the engine, SLIGE and BSP in the Windows tests, as tools/fakeprog.cpp
// does on POSIX. Each run appends a record of what it was given to the file
// named by CVF_FAKE_LOG: its command line as the text it was started with,
// the arguments the runtime split from it, its working directory, and the
// text of every response file (@file) it was handed, read while it runs.
//
// Further behaviour, from the environment:
//   CVF_FAKE_EXIT=n         exit with status n
//   CVF_FAKE_SLEEP_MS=n     stay alive n milliseconds before exiting
//   CVF_FAKE_TOUCH_ARG=i    create (truncate) the file named by argument i
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Hex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;
}

bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

} // namespace

int main(int argc, char** argv) {
    std::string record = "run\n";
    record += "cmdline " + Hex(::GetCommandLineA()) + "\n";
    for (int i = 0; i < argc; ++i)
        record += "argv " + Hex(argv[i]) + "\n";
    char cwd[MAX_PATH + 1] = {};
    if (::GetCurrentDirectoryA(sizeof cwd, cwd))
        record += "cwd " + Hex(cwd) + "\n";
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '@')
            continue;
        std::string text;
        const std::string path = argv[i] + 1;
        record += "rsp " + Hex(path) + " " + (ReadWhole(path, text) ? Hex(text) : std::string("!")) + "\n";
    }
    const int touch = EnvInt("CVF_FAKE_TOUCH_ARG", -1);
    if (touch > 0 && touch < argc) {
        std::ofstream made(argv[touch], std::ios::binary | std::ios::trunc);
        made << "PWAD";
    }
    record += "end\n";

    if (const char* log = std::getenv("CVF_FAKE_LOG")) {
        std::ofstream out(log, std::ios::binary | std::ios::app);
        out << record;
    }
    const int sleepMs = EnvInt("CVF_FAKE_SLEEP_MS", 0);
    if (sleepMs > 0)
        ::Sleep(static_cast<DWORD>(sleepMs));
    return EnvInt("CVF_FAKE_EXIT", 0);
}
