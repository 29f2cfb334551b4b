// Plays the engine for the launch benchmark: as soon as it runs it writes the
// monotonic clock to the file named by CVF_BENCH_STAMP, then ends.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = std::getenv("CVF_BENCH_STAMP");
    if (!path)
        return 2;
    char line[64];
    const int n =
        std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || n <= 0 || ::write(fd, line, static_cast<size_t>(n)) != n)
        return 1;
    ::close(fd);
    return 0;
}
