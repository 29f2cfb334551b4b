// ReadString takes no more than the buffer it gave, whatever size a registry
// reports: a stand-in registry put in place of the platform's reports sizes
// past the buffer, as a value of 4 GiB or more would after the size is
// narrowed to 32 bits.
#include "settings/registry_key.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

// What the stand-in's query does with the buffer it is given.
struct Answer {
    const char* name;
    LONG firstResult;   // to the first query (200 bytes)
    DWORD firstSize;    // the size it reports then
    DWORD laterSize;    // the size a later query reports with success
    int expectedLength; // what ReadString assigns, -1 for a failure
};

void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

const Answer* g_answer = nullptr;
int g_queries = 0;

LONG Open(HKEY, const char*, DWORD, REGSAM, HKEY* result) {
    *result = reinterpret_cast<HKEY>(&g_queries);
    return ERROR_SUCCESS;
}
// The security argument's type is the platform's.
template <class Security> LONG Create(HKEY, const char*, DWORD, char*, DWORD, REGSAM, Security, HKEY* result, DWORD*) {
    return Open(nullptr, nullptr, 0, 0, result);
}
// Fills the whole buffer it is given, no NUL in it, and reports more.
LONG Query(HKEY, const char*, DWORD*, DWORD* type, unsigned char* data, DWORD* size) {
    ++g_queries;
    *type = REG_SZ;
    const bool first = g_queries == 1;
    if (first && g_answer->firstResult == ERROR_MORE_DATA) {
        *size = g_answer->firstSize;
        return ERROR_MORE_DATA;
    }
    std::memset(data, 'x', *size);
    *size = first ? g_answer->firstSize : g_answer->laterSize;
    return ERROR_SUCCESS;
}
LONG Set(HKEY, const char*, DWORD, DWORD, const unsigned char*, DWORD) { return ERROR_SUCCESS; }
LONG Close(HKEY) { return ERROR_SUCCESS; }

const RegistryCalls kStandIn = {Open, Create, Query, Set, Close};

class ReadStringBounds : public ::testing::TestWithParam<Answer> {
protected:
    void SetUp() override {
        g_answer = &GetParam();
        g_queries = 0;
        UseRegistryCalls(&kStandIn);
    }
    void TearDown() override { UseRegistryCalls(nullptr); }
};

TEST_P(ReadStringBounds, TakesNoMoreThanItsBuffer) {
    CRegistryKey key(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, "Software\\Team Corvane\\cvfrontend\\"));
    CString dest = "untouched";
    const BOOL read = key.ReadString("ExeName", dest);
    if (GetParam().expectedLength < 0) {
        EXPECT_FALSE(read);
        EXPECT_EQ(dest, "untouched");
        return;
    }
    ASSERT_TRUE(read);
    EXPECT_EQ(dest, std::string(static_cast<std::size_t>(GetParam().expectedLength), 'x'));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadStringBounds,
                         ::testing::Values(
                             // 4 GiB + 16 narrowed to 32 bits says 16, and the first buffer is big
                             // enough for that: success with the whole 200 bytes filled.
                             Answer{"SuccessReportsMoreThanTheFirstBuffer", ERROR_SUCCESS, 0xFFFFFFF0u, 0, 200},
                             Answer{"SuccessReportsMoreThanTheSecondBuffer", ERROR_MORE_DATA, 1000, 0xFFFFFFFFu, 1000},
                             // A registry that asks for no more than it was given would loop.
                             Answer{"MoreDataWithoutALargerSizeFails", ERROR_MORE_DATA, 200, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
