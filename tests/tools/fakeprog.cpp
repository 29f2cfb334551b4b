// Plays the engine, SLIGE and BSP in the tests, on Linux and on Windows. Each
// run appends a record of what it was given to the file named by
// CVF_FAKE_LOG: its arguments, its working directory, and the text of every
// response file (@file) it was handed, read while it runs, before the front
// end cleans up; and what only its platform has (fakeprog_platform.h): the
// descriptors it was handed on POSIX, its command line as text on Windows.
//
// Further behaviour, from the environment; a variable with the program's
// file name appended (CVF_FAKE_EXIT_bsp) applies to that copy alone and wins,
// so that one test can give SLIGE and BSP different parts:
//   CVF_FAKE_EXIT=n         exit with status n
//   CVF_FAKE_TOUCH_ARG=i    create (truncate) the file named by argument i;
//                           a negative i counts from the end (-1: the last)
//   CVF_FAKE_REPLACE_RSP=1  after reading each response file, put a file of its
//                           own ("-engine's own\n") in its place, as an engine
//                           that saves its options there does
//   CVF_FAKE_REPLACE_RSP=2  the same, but the response file is removed first
//                           and the new one made under its name, with the
//                           removed file's number where the file system gives
//                           it again: files made meanwhile that did not get it
//                           are put aside until one does (64 at most)
//   CVF_FAKE_LEVEL_ARG=i    write a level WAD without nodes to the file named
//                           by argument i, as a level generator does: MAP01
//                           when "-doom2" is among the arguments, else E1M1
//   CVF_FAKE_HOLD=path      after its record, stay alive until a file of that
//                           name exists (a minute at most): the test decides
//                           when the run ends
//   CVF_FAKE_DONE=path      create a file of that name as the last thing
//                           before exiting: the run got to its end
//   CVF_FAKE_OPEN_NAMED=1   open every path a response file names (a word
//                           with a separator, its quotes taken off) and
//                           record how it opened (fakeprog_platform.h)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "fakeprog_platform.h"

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

// Each word of a response file that holds a separator, opened.
std::string OpenedFiles(const std::string& text) {
    std::string record;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
        std::string word;
        if (text[at] == '"') {
            const std::size_t end = text.find('"', at + 1);
            word = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
            at = end == std::string::npos ? text.size() : end + 1;
        } else {
            const std::size_t end = text.find_first_of(" \t\r\n", at);
            word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? text.size() : end;
        }
        if (word.find_first_of("\\/") != std::string::npos)
            record += "opened " + Hex(word) + " " + fake::OpenNamed(word) + "\n";
    }
    return record;
}

std::string g_self; // the file name this copy was started as

const char* EnvText(const char* name) {
    const char* value = std::getenv((std::string(name) + "_" + g_self).c_str());
    return value ? value : std::getenv(name);
}

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv((std::string(name) + "_" + g_self).c_str());
    if (!value)
        value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// Little-endian fields of the WAD format.
void Put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}
void Put32(std::string& out, std::int32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, (value >> 16) & 0xffff);
}
void PutName(std::string& out, const std::string& name) {
    std::string field = name.substr(0, 8);
    field.resize(8, '\0');
    out += field;
}

// One square room, 256 units wide: the player starts 32 units from the east
// wall, facing it, and that wall is an exit switch (S1). Three health bonuses
// stand in the room, so the level's item count tells it from any other map.
// No SEGS, SSECTORS, NODES, REJECT or BLOCKMAP: a node builder adds those.
std::string LevelWad(const std::string& mapName) {
    struct Lump {
        std::string name, data;
    };
    std::vector<Lump> lumps;
    lumps.push_back({mapName, ""});

    std::string things;
    auto thing = [&](int x, int y, int angle, int type) {
        Put16(things, x);
        Put16(things, y);
        Put16(things, angle);
        Put16(things, type);
        Put16(things, 7); // every skill
    };
    thing(224, 128, 0, 1); // player 1 start
    for (const int y : {64, 128, 192})
        thing(64, y, 0, 2014); // health bonus
    lumps.push_back({"THINGS", things});

    // Clockwise, so that each wall's front side faces into the room.
    const int corners[4][2] = {{0, 0}, {0, 256}, {256, 256}, {256, 0}};
    std::string linedefs, sidedefs, vertexes;
    for (int i = 0; i < 4; ++i) {
        const bool exitWall = i == 2; // (256,256) to (256,0): the east wall
        Put16(linedefs, i);
        Put16(linedefs, (i + 1) % 4);
        Put16(linedefs, 1); // impassable
        Put16(linedefs, exitWall ? 11 : 0);
        Put16(linedefs, 0);
        Put16(linedefs, i);      // front side
        Put16(linedefs, 0xffff); // no back side
        Put16(sidedefs, 0);
        Put16(sidedefs, 0);
        PutName(sidedefs, "-");
        PutName(sidedefs, "-");
        PutName(sidedefs, exitWall ? "SW1EXIT" : "STARTAN3");
        Put16(sidedefs, 0);
        Put16(vertexes, corners[i][0]);
        Put16(vertexes, corners[i][1]);
    }
    lumps.push_back({"LINEDEFS", linedefs});
    lumps.push_back({"SIDEDEFS", sidedefs});
    lumps.push_back({"VERTEXES", vertexes});

    std::string sectors;
    Put16(sectors, 0);   // floor
    Put16(sectors, 128); // ceiling
    PutName(sectors, "FLOOR4_8");
    PutName(sectors, "CEIL3_5");
    Put16(sectors, 192); // light
    Put16(sectors, 0);
    Put16(sectors, 0);
    lumps.push_back({"SECTORS", sectors});

    std::string data, directory;
    std::int32_t offset = 12;
    for (const Lump& lump : lumps) {
        data += lump.data;
        Put32(directory, lump.data.empty() ? 0 : offset);
        Put32(directory, static_cast<std::int32_t>(lump.data.size()));
        PutName(directory, lump.name);
        offset += static_cast<std::int32_t>(lump.data.size());
    }
    std::string wad = "PWAD";
    Put32(wad, static_cast<std::int32_t>(lumps.size()));
    Put32(wad, offset);
    return wad + data + directory;
}

} // namespace

int main(int argc, char** argv) {
    g_self = fake::ProgramName(argv[0]);
    std::string record = "run\n";
    if (const auto commandLine = fake::CommandLine())
        record += "cmdline " + Hex(*commandLine) + "\n";
    for (int i = 0; i < argc; ++i)
        record += "argv " + Hex(argv[i]) + "\n";
    if (const auto cwd = fake::CurrentFolder())
        record += "cwd " + Hex(*cwd) + "\n";
    if (const auto commandLine = fake::WideCommandLine())
        record += "wcmdline " + Hex(*commandLine) + "\n";
    if (const auto cwd = fake::WideCurrentFolder())
        record += "wcwd " + Hex(*cwd) + "\n";
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '@')
            continue;
        std::string text;
        const std::string path = argv[i] + 1;
        const bool read = ReadWhole(path, text);
        record += "rsp " + Hex(path) + " " + (read ? Hex(text) : std::string("!")) + "\n";
        if (read && EnvInt("CVF_FAKE_OPEN_NAMED", 0) == 1)
            record += OpenedFiles(text);
        const int replace = EnvInt("CVF_FAKE_REPLACE_RSP", 0);
        if (replace == 1) {
            const std::string own = path + ".engine";
            std::ofstream(own, std::ios::binary | std::ios::trunc) << "-engine's own\n";
            std::remove(path.c_str()); // rename does not replace a file on Windows
            std::rename(own.c_str(), path.c_str());
        } else if (replace == 2) {
            const auto number = fake::FileNumber(path);
            std::remove(path.c_str());
            std::vector<std::string> aside;
            for (int attempt = 0;; ++attempt) {
                std::ofstream(path, std::ios::binary | std::ios::trunc) << "-engine's own\n";
                if (!number || fake::FileNumber(path) == number || attempt == 63)
                    break;
                aside.push_back(path + ".aside" + std::to_string(attempt));
                std::rename(path.c_str(), aside.back().c_str());
            }
            for (const std::string& spare : aside)
                std::remove(spare.c_str());
        }
    }
    // Which descriptors beyond the standard three the child was handed.
    if (const auto fds = fake::InheritedDescriptors())
        record += "fds " + Hex(*fds) + "\n";
    if (const auto console = fake::ConsoleWindow())
        record += "console " + Hex(*console) + "\n";

    int touch = EnvInt("CVF_FAKE_TOUCH_ARG", 0);
    if (touch < 0) // where the platform splits a path with a blank, the index is not known
        touch += argc;
    if (touch > 0 && touch < argc) {
        std::ofstream made(argv[touch], std::ios::binary | std::ios::trunc);
        made << "PWAD";
    }
    const int level = EnvInt("CVF_FAKE_LEVEL_ARG", -1);
    if (level > 0 && level < argc) {
        bool doom2 = false;
        for (int i = 1; i < argc; ++i)
            doom2 = doom2 || std::string(argv[i]) == "-doom2";
        std::ofstream made(argv[level], std::ios::binary | std::ios::trunc);
        made << LevelWad(doom2 ? "MAP01" : "E1M1");
    }
    record += "end\n";

    // The log is opened after the descriptor check, so it is not counted;
    // each record is appended in one write.
    if (const char* log = std::getenv("CVF_FAKE_LOG")) {
        std::ofstream out(log, std::ios::binary | std::ios::app);
        out.write(record.data(), static_cast<std::streamsize>(record.size()));
    }
    if (const char* hold = EnvText("CVF_FAKE_HOLD"); hold && *hold) {
        // A test that died never lets it go: a minute at most, so that no
        // stand-in outlives its test for long.
        std::error_code ec;
        for (int i = 0; i < 12000 && !std::filesystem::exists(hold, ec); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (const char* done = EnvText("CVF_FAKE_DONE"); done && *done)
        std::ofstream mark(done, std::ios::binary | std::ios::trunc);
    return EnvInt("CVF_FAKE_EXIT", 0);
}
