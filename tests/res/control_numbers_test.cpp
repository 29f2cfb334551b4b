// The numbers of the identified controls of every template, in template
// order, written out as numbers: code and tests use the names, so this table
// is what holds each name to its number and each number to its place.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "res/ids.h"
#include "res/templates.h"

namespace {

struct NumbersCase {
    const char* name;
    int id;
    std::vector<int> controls; // every control but the unnumbered ones
};

void PrintTo(const NumbersCase& c, std::ostream* os) { *os << c.name; }

const NumbersCase kCases[] = {
    {"MainDialog", res::IDD_FRONTEND_DIALOG, {1002, 1, 2}},
    {"AboutBox", res::IDD_ABOUTBOX, {1}},
    {"FilePage", res::IDD_FILE_PAGE, {1003, 1009, 1004, 1010, 1005, 1011, 1006, 1012, 1015, 1016,
                                      1017, 1018, 1007, 1014, 1019, 1020, 1021, 1008, 1013, 1034}},
    {"SystemPage",
     res::IDD_SYSTEM_PAGE,
     {1007, 1009, 1010, 1011, 1012, 1013, 1016, 1032, 1018, 1028, 1029, 1030, 1031, 1014, 1015, 1017}},
    {"GameplayPage",
     res::IDD_GAMEPLAY_PAGE,
     {1022, 1008, 1009, 1043, 1027, 1026, 1010, 1023, 1024, 1025, 1014, 1015, 1016, 1017, 1018, 1019}},
    {"DeathmatchPage", res::IDD_DEATHMATCH_PAGE, {1014, 1015, 1017, 1016, 1035, 1036, 1037, 1038, 1039, 1003}},
    {"DemoPage", res::IDD_DEMO_PAGE, {1003, 1004, 1005, 1036, 1014, 1015, 1016, 1017, 1018, 1020}},
    {"IwadConfig", res::IDD_IWAD_CONFIG, {1, 2, 1038, 1039, 1040, 1041, 1042}},
    {"SligeDialog",
     res::IDD_SLIGE_DIALOG,
     {1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056, 1057, 1, 2}},
    {"SligeConfig", res::IDD_SLIGE_CONFIG, {1, 2, 1053, 1054}},
};

class ControlNumbers : public testing::TestWithParam<NumbersCase> {};

TEST_P(ControlNumbers, AreTheTemplatesOwnInTheirOrder) {
    const res::DialogTemplate* tpl = res::FindDialog(GetParam().id);
    ASSERT_NE(tpl, nullptr) << GetParam().id;
    std::vector<int> numbered;
    for (const res::ControlTemplate& control : tpl->controls)
        if (control.id != res::IDC_STATIC)
            numbered.push_back(control.id);
    EXPECT_EQ(numbered, GetParam().controls);
}

INSTANTIATE_TEST_SUITE_P(Templates, ControlNumbers, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
