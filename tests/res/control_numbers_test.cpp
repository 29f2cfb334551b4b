// The numbers of the identified controls of every template, in template
// order, and of the templates and commands, written out as numbers: code and
// tests use the names, so these tables are what hold each name to its number
// and each number to its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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

// A template the program carries without a row above would keep its numbers
// unchecked.
TEST(ControlNumbers, EveryTemplateOfTheCatalogueHasItsRow) {
    std::vector<int> rows;
    for (const NumbersCase& c : kCases)
        rows.push_back(c.id);
    std::vector<int> missing;
    for (const res::DialogTemplate* tpl : res::Dialogs())
        if (std::find(rows.begin(), rows.end(), tpl->id) == rows.end())
            missing.push_back(tpl->id);
    EXPECT_EQ(missing, std::vector<int>()) << "templates without a row";
    EXPECT_EQ(res::Dialogs().size(), std::size(kCases)) << "one row per template";
}

// The templates, the menu, the icon, the About entry's string and the
// commands, which code and tests also use only by name.
struct ResourceNumber {
    const char* name;
    int value;
    int number;
};

const ResourceNumber kResourceNumbers[] = {
    {"IDD_ABOUTBOX", res::IDD_ABOUTBOX, 100},
    {"IDS_ABOUTBOX", res::IDS_ABOUTBOX, 101},
    {"IDD_FRONTEND_DIALOG", res::IDD_FRONTEND_DIALOG, 102},
    {"IDR_MAINFRAME", res::IDR_MAINFRAME, 128},
    {"IDD_FILE_PAGE", res::IDD_FILE_PAGE, 129},
    {"IDD_SYSTEM_PAGE", res::IDD_SYSTEM_PAGE, 130},
    {"IDD_GAMEPLAY_PAGE", res::IDD_GAMEPLAY_PAGE, 131},
    {"IDD_DEATHMATCH_PAGE", res::IDD_DEATHMATCH_PAGE, 132},
    {"IDD_DEMO_PAGE", res::IDD_DEMO_PAGE, 133},
    {"IDR_MAIN_MENU", res::IDR_MAIN_MENU, 134},
    {"IDD_IWAD_CONFIG", res::IDD_IWAD_CONFIG, 135},
    {"IDD_SLIGE_DIALOG", res::IDD_SLIGE_DIALOG, 136},
    {"IDD_SLIGE_CONFIG", res::IDD_SLIGE_CONFIG, 137},
    {"IDM_ABOUTBOX", res::IDM_ABOUTBOX, 0x0010},
    {"ID_FILE_EXIT", res::ID_FILE_EXIT, 32771},
    {"ID_IWADS_CONFIGURE", res::ID_IWADS_CONFIGURE, 32778},
    {"ID_IWADS_DOOM", res::ID_IWADS_DOOM, 32779},
    {"ID_IWADS_DOOM2", res::ID_IWADS_DOOM2, 32780},
    {"ID_IWADS_FINALDOOM1", res::ID_IWADS_FINALDOOM1, 32781},
    {"ID_IWADS_FINALDOOM2", res::ID_IWADS_FINALDOOM2, 32782},
    {"ID_IWADS_CUSTOM", res::ID_IWADS_CUSTOM, 32783},
    {"ID_SLIGE_CREATE", res::ID_SLIGE_CREATE, 32784},
    {"ID_SLIGE_CONFIGURE", res::ID_SLIGE_CONFIGURE, 32785},
};

TEST(ResourceNumbers, AreTheProgramsOwn) {
    for (const ResourceNumber& r : kResourceNumbers)
        EXPECT_EQ(r.value, r.number) << r.name;
}

} // namespace
