#include "slige/command_line.h"

#include <climits>

#include "base/folder.h"
#include "base/number.h"
#include "os/path.h"
#include "slige/slige_dlg.h"

namespace slige {
namespace {

bool IsAbsolute(std::string_view path, char separator) {
    if (!path.empty() && path.front() == separator)
        return true;
    // A drive letter, where the separator says the paths are Windows ones.
    return separator == '\\' && path.size() >= 2 && path[1] == ':';
}

// a, a separator unless a already ends with one, then b.
std::string Join(std::string_view a, char separator, std::string_view b) {
    std::string path(a);
    if (path.empty() || path.back() != separator)
        path += separator;
    path += b;
    return path;
}

// Options that are one switch when their field is 1, in the order appended.
struct SwitchOption {
    const char* name;
    int CSligeDlg::*field;
};
// The game mode fits here because its radio index is 1 for DOOM II; index 0 adds no switch.
constexpr SwitchOption kSwitches[] = {
    {"-doom2", &CSligeDlg::m_nGameMode},          {"-arena", &CSligeDlg::m_bArena},
    {"-bimo", &CSligeDlg::m_bBigMonsters},        {"-bimo!", &CSligeDlg::m_bBiggestMonsters},
    {"-biwe", &CSligeDlg::m_bBigWeapons},         {"-nocustom", &CSligeDlg::m_bNoCustomGraphics},
    {"-nosemo", &CSligeDlg::m_bNoSecretMonsters},
};

// Options with a number, passed only inside their range (both ends in).
struct NumberOption {
    const char* name;
    int CSligeDlg::*field;
    int min, max;
};
// Each minimum is above 0, so a field left at its initial 0 adds nothing. For -levels, 1 is
// dropped as well and 2 is passed.
constexpr NumberOption kNumbers[] = {
    {"-macho", &CSligeDlg::m_nMachoLevel, 1, 100},
    {"-minlight", &CSligeDlg::m_nMinLight, 100, 220},
    {"-levels", &CSligeDlg::m_nLevels, 2, 30},
    {"-rooms", &CSligeDlg::m_nRooms, 1, INT_MAX},
};

} // namespace

std::string OutputFolder(std::string_view sligeExe, std::string_view currentDir, char separator) {
    const std::string folder = TextBeforeLastSeparatorOrDot(sligeExe, separator);
    if (IsAbsolute(folder, separator))
        return folder;
    if (folder == ".")
        return std::string(currentDir);
    return Join(currentDir, separator, folder);
}

std::string OutputPath(std::string_view folder, char separator) { return Join(folder, separator, kOutputFileName); }

// The output path comes first, then switches, numbers, seed and configuration. With game mode 1, 5
// levels and seed 7 the result is the path, -doom2, -levels, 5, -seed, 7.
std::vector<std::string> SligeArguments(const CSligeDlg& options, std::string_view shortOutputPath) {
    std::vector<std::string> args{std::string(shortOutputPath)};
    for (const SwitchOption& option : kSwitches)
        if (options.*option.field == 1)
            args.emplace_back(option.name);
    for (const NumberOption& option : kNumbers) {
        const int value = options.*option.field;
        if (value >= option.min && value <= option.max) {
            args.emplace_back(option.name);
            args.push_back(IntToText(value));
        }
    }
    // Zero stands for no seed given; a negative one is still passed.
    if (options.m_lSeed != 0) {
        args.emplace_back("-seed");
        args.push_back(IntToText(options.m_lSeed));
    }
    if (options.m_strAltConfig.GetLength() > 0) {
        args.emplace_back("-config");
        args.push_back(options.m_strAltConfig.str());
    }
    return args;
}

std::vector<std::string> BspArguments(std::string_view shortOutputPath) {
    return {std::string(shortOutputPath), std::string(shortOutputPath)};
}

} // namespace slige
