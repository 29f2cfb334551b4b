// The page templates where a slip would change behaviour: the extent and
// order of the radio groups (the radio index is what gets written), tab stops
// and digits-only edits, and the common frame over the tab control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/ids.h"
#include "res/templates.h"

namespace {

using res::ControlKind;
using res::ControlTemplate;
using res::DialogTemplate;

struct PageTemplateCase {
    const char* name;
    int id;
    int firstRadio;              // where DDX_Radio starts the group
    std::vector<int> radios;     // the group's buttons in index order
    std::vector<int> numberOnly; // the edits with ES_NUMBER
};

void PrintTo(const PageTemplateCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const testing::TestParamInfo<PageTemplateCase>& info) { return info.param.name; }

class PageTemplate : public testing::TestWithParam<PageTemplateCase> {
protected:
    const DialogTemplate& Tpl() {
        const DialogTemplate* tpl = res::FindDialog(GetParam().id);
        if (!tpl)
            ADD_FAILURE() << "no template " << GetParam().id;
        static const DialogTemplate kNone{};
        return tpl ? *tpl : kNone;
    }
};

// The group as the window layer reads it: from the starting button to the
// next control with WS_GROUP, counting radio buttons only.
TEST_P(PageTemplate, RadioGroupRunsToNextGroupControl) {
    const auto controls = Tpl().controls;
    std::vector<int> group;
    bool inGroup = false;
    for (const ControlTemplate& c : controls) {
        if (c.id == GetParam().firstRadio && c.kind == ControlKind::RadioButton) {
            EXPECT_TRUE(c.style & WS_GROUP) << "the group's first button starts it";
            inGroup = true;
        } else if (inGroup && (c.style & WS_GROUP)) {
            break;
        }
        if (inGroup && c.kind == ControlKind::RadioButton)
            group.push_back(c.id);
    }
    EXPECT_EQ(group, GetParam().radios);
}

TEST_P(PageTemplate, KindsAgreeWithButtonStylesAndRadiosAreNoTabStops) {
    for (const ControlTemplate& c : Tpl().controls) {
        const res::Style type = c.style & 0xF;
        SCOPED_TRACE(c.id);
        switch (c.kind) {
        case ControlKind::RadioButton:
            EXPECT_EQ(type, BS_AUTORADIOBUTTON);
            EXPECT_FALSE(c.style & WS_TABSTOP);
            break;
        case ControlKind::CheckBox:
            EXPECT_EQ(type, BS_AUTOCHECKBOX);
            EXPECT_TRUE(c.style & WS_TABSTOP);
            break;
        case ControlKind::GroupBox:
            EXPECT_EQ(type, BS_GROUPBOX);
            EXPECT_EQ(c.id, res::IDC_STATIC);
            break;
        case ControlKind::Edit:
        case ControlKind::PushButton:
            EXPECT_TRUE(c.style & WS_TABSTOP);
            break;
        case ControlKind::Static:
            EXPECT_TRUE(c.style & WS_GROUP);
            EXPECT_EQ(c.id, res::IDC_STATIC);
            break;
        default:
            ADD_FAILURE() << "a page holds no such control";
        }
    }
}

TEST_P(PageTemplate, DigitsOnlyExactlyOnTheNumberEdits) {
    std::vector<int> numberOnly;
    for (const ControlTemplate& c : Tpl().controls)
        if (c.style & ES_NUMBER) {
            EXPECT_EQ(c.kind, ControlKind::Edit) << c.id;
            numberOnly.push_back(c.id);
        }
    EXPECT_EQ(numberOnly, GetParam().numberOnly);
}

// Every page lies in the same place over the tab control, hidden until the
// tab shows it.
TEST_P(PageTemplate, SharesTheFilePageFrame) {
    const DialogTemplate& tpl = Tpl();
    const DialogTemplate* file = res::FindDialog(res::IDD_FILE_PAGE);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(tpl.caption, nullptr);
    EXPECT_EQ(tpl.style, file->style);
    EXPECT_FALSE(tpl.style & WS_VISIBLE);
    EXPECT_EQ(std::vector<int>({tpl.x, tpl.y, tpl.cx, tpl.cy}), std::vector<int>({17, 27, 327, 206}));
    EXPECT_STREQ(tpl.fontFace, file->fontFace);
    EXPECT_EQ(tpl.pointSize, file->pointSize);
}

const PageTemplateCase kPageTemplates[] = {
    {"Gameplay", res::IDD_GAMEPLAY_PAGE, 1014, {1014, 1015, 1016, 1017, 1018, 1019}, {}},
    // Altdeath (1017) before Trideath (1016); the group ends at "Frag limit:".
    {"Deathmatch", res::IDD_DEATHMATCH_PAGE, 1014, {1014, 1015, 1017, 1016}, {}},
    {"Demo", res::IDD_DEMO_PAGE, 1014, {1014, 1015, 1016, 1017, 1018, 1020}, {}},
    {"System", res::IDD_SYSTEM_PAGE, 1014, {1014, 1015, 1017}, {1029, 1030, 1031}},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageTemplate, testing::ValuesIn(kPageTemplates), CaseName);

} // namespace
