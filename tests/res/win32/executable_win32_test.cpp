// cvfrontend.exe as it is shipped: no debug sections and no symbol table in
// the image (they were most of its size and, mapped with it, of the working
// set), and a debug link naming cvfrontend.debug beside it, whose checksum
// the link carries, so a debugger finds the matching information.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/number.h"
#include "support/win32_helpers.h"

namespace {

std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The CRC-32 the debug link carries (the zlib polynomial, reflected).
std::uint32_t Crc32(const std::vector<char>& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

struct Section {
    std::string name; // "/4" and the like: a long name in the symbol table's strings
    std::vector<char> data;
};

class ShippedExecutable : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = test::Backslashed(CVF_FRONTEND_EXE);
        m_image = ReadAll(m_path);
        ASSERT_GE(m_image.size(), sizeof(IMAGE_DOS_HEADER)) << m_path;
        IMAGE_DOS_HEADER dos;
        std::memcpy(&dos, m_image.data(), sizeof dos);
        ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
        const std::size_t nt = static_cast<std::size_t>(dos.e_lfanew);
        ASSERT_LE(nt + sizeof(IMAGE_NT_HEADERS64), m_image.size());
        std::memcpy(&m_headers, m_image.data() + nt, sizeof m_headers);
        ASSERT_EQ(m_headers.Signature, IMAGE_NT_SIGNATURE);
        std::size_t at = nt + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + m_headers.FileHeader.SizeOfOptionalHeader;
        for (int i = 0; i < m_headers.FileHeader.NumberOfSections; ++i, at += sizeof(IMAGE_SECTION_HEADER)) {
            ASSERT_LE(at + sizeof(IMAGE_SECTION_HEADER), m_image.size());
            IMAGE_SECTION_HEADER header;
            std::memcpy(&header, m_image.data() + at, sizeof header);
            Section section;
            section.name = NameOf(header);
            const std::size_t from = header.PointerToRawData;
            const std::size_t size = std::min<std::size_t>(header.SizeOfRawData, header.Misc.VirtualSize);
            ASSERT_LE(from + size, m_image.size()) << section.name;
            section.data.assign(m_image.begin() + from, m_image.begin() + from + size);
            m_sections.push_back(section);
        }
    }

    // A name longer than eight bytes is "/N": offset N into the string table
    // that follows the symbol table.
    std::string NameOf(const IMAGE_SECTION_HEADER& header) const {
        const char* shortName = reinterpret_cast<const char*>(header.Name);
        std::string name(shortName, strnlen(shortName, IMAGE_SIZEOF_SHORT_NAME));
        if (name.empty() || name[0] != '/')
            return name;
        const std::size_t strings = m_headers.FileHeader.PointerToSymbolTable +
                                    std::size_t{m_headers.FileHeader.NumberOfSymbols} * IMAGE_SIZEOF_SYMBOL;
        const std::size_t at = strings + static_cast<std::size_t>(TextToInt(name.c_str() + 1));
        if (m_headers.FileHeader.PointerToSymbolTable == 0 || at >= m_image.size())
            return name;
        return std::string(m_image.data() + at, strnlen(m_image.data() + at, m_image.size() - at));
    }

    const Section* Find(const std::string& name) const {
        for (const Section& section : m_sections)
            if (section.name == name)
                return &section;
        return nullptr;
    }

    std::string m_path;
    std::vector<char> m_image;
    IMAGE_NT_HEADERS64 m_headers{};
    std::vector<Section> m_sections;
};

TEST_F(ShippedExecutable, CarriesNoDebugSectionsNorSymbols) {
    // A string table may stay, for the debug link's long section name.
    EXPECT_EQ(m_headers.FileHeader.NumberOfSymbols, 0u);
    ASSERT_NE(Find(".text"), nullptr);
    ASSERT_NE(Find(".rsrc"), nullptr);
    for (const Section& section : m_sections) {
        EXPECT_NE(section.name.rfind(".debug", 0), 0u) << section.name;
    }
}

TEST_F(ShippedExecutable, LinksTheMatchingDebugFileBesideIt) {
    const Section* link = Find(".gnu_debuglink");
    ASSERT_NE(link, nullptr);
    // The file's name, NUL-padded to four bytes, then its CRC-32.
    const std::string name(link->data.data(), strnlen(link->data.data(), link->data.size()));
    EXPECT_EQ(name, "cvfrontend.debug");
    const std::size_t crcAt = (name.size() + 1 + 3) / 4 * 4;
    ASSERT_LE(crcAt + 4, link->data.size());
    std::uint32_t crc = 0;
    std::memcpy(&crc, link->data.data() + crcAt, sizeof crc);

    const std::string folder = m_path.substr(0, m_path.find_last_of('\\') + 1);
    const std::vector<char> debug = ReadAll(folder + name);
    // Far larger than the stripped program: the DWARF went there.
    ASSERT_GT(debug.size(), m_image.size()) << folder + name;
    EXPECT_EQ(Crc32(debug), crc);
}

} // namespace
