// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace test {

class TempDir {
public:
    explicit TempDir(const std::string& tag = "t") {
        // A name nobody holds: create_directory fails on one that exists.
        static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device seed;
        std::mt19937 pick(seed());
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = "cvf-" + tag + "-";
            for (int i = 0; i < 8; ++i)
                name += letters[pick() % (sizeof letters - 1)];
            std::error_code ec;
            if (std::filesystem::create_directory(base / name, ec)) {
                m_path = (base / name).string();
                std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
                return;
            }
        }
        m_path = (base / ("cvf-" + tag + "-unmade")).string();
    }
    ~TempDir() {
        std::error_code ec;
        // Undo any permission a test took away so the tree can be removed.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // The platform's separator: '\\' on Windows, where a path's folder is
    // what comes before the last backslash.
    std::string operator/(const std::string& name) const {
        return m_path + static_cast<char>(std::filesystem::path::preferred_separator) + name;
    }

private:
    std::string m_path;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace test
