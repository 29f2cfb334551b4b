// Plays the engine, SLIGE and BSP in the tests. Each run appends a record of
// what it was given to the file named by CVF_FAKE_LOG: its arguments, its
// working directory, and the text of every response file (@file) it was
// handed, read while it runs, before the front end cleans up.
//
// Further behaviour, from the environment:
//   CVF_FAKE_EXIT=n         exit with status n
//   CVF_FAKE_SLEEP_MS=n     stay alive n milliseconds before exiting
//   CVF_FAKE_TOUCH_ARG=i    create (truncate) the file named by argument i
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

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
    for (int i = 0; i < argc; ++i)
        record += "argv " + Hex(argv[i]) + "\n";
    char cwd[4096] = {};
    if (::getcwd(cwd, sizeof cwd))
        record += "cwd " + Hex(cwd) + "\n";
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '@')
            continue;
        std::string text;
        const std::string path = argv[i] + 1;
        record += "rsp " + Hex(path) + " " + (ReadWhole(path, text) ? Hex(text) : std::string("!")) + "\n";
    }
    // Which descriptors beyond the standard three the child was handed.
    std::string fds;
    for (int fd = 3; fd < 64; ++fd)
        if (::fcntl(fd, F_GETFD) != -1)
            fds += std::to_string(fd) + ",";
    record += "fds " + Hex(fds) + "\n";

    const int touch = EnvInt("CVF_FAKE_TOUCH_ARG", -1);
    if (touch > 0 && touch < argc) {
        std::ofstream made(argv[touch], std::ios::binary | std::ios::trunc);
        made << "PWAD";
    }
    record += "end\n";

    // The log is opened after the descriptor check, so it is not counted.
    if (const char* log = std::getenv("CVF_FAKE_LOG")) {
        const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            const ssize_t written = ::write(fd, record.data(), record.size());
            (void)written;
            ::close(fd);
        }
    }
    const int sleepMs = EnvInt("CVF_FAKE_SLEEP_MS", 0);
    if (sleepMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    return EnvInt("CVF_FAKE_EXIT", 0);
}
