// The File page's eight Browse buttons in the main dialog, as both builds
// show them: the platform's Open dialog with the button's title and filter,
// what a pick puts into the field by the button's rule, what was typed
// elsewhere kept and taken in, and Cancel changing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "os/path.h"
#include "pages/file_page.h"
#include "res/file_page.h"
#include "support/drive.h"
#include "support/main_dialog_test.h"
#include "support/temp_dir.h"

namespace {

namespace drive = test::drive;
namespace fs = std::filesystem;
namespace ids = res::file_page;

// The field bound to an edit of the page.
CString& FieldOf(CFilePage& page, int edit) {
    switch (edit) {
    case ids::IDC_EXE_NAME:
        return page.m_strExeName;
    case ids::IDC_IWAD_PATH:
        return page.m_strIwadPath;
    case ids::IDC_PWAD_PATH:
        return page.m_strPwadPath;
    case ids::IDC_DEH_PATH:
        return page.m_strDehPath;
    case ids::IDC_CFG_PATH:
        return page.m_strCfgPath;
    case ids::IDC_GFS_PATH:
        return page.m_strGfsPath;
    case ids::IDC_OKL_PATH:
        return page.m_strOklPath;
    case ids::IDC_RESP_PATH:
        return page.m_strRespPath;
    }
    ADD_FAILURE() << "edit " << edit << " has no field";
    return page.m_strRespPath;
}

// "@" in a pattern stands for the picked path.
std::string Expand(const std::string& pattern, const std::string& path) {
    std::string out;
    for (char ch : pattern)
        out += ch == '@' ? path : std::string(1, ch);
    return out;
}

// Typed into a box before a pick, never exchanged; the trailing blank stays.
constexpr char kTyped[] = "typed.wad ";

struct BrowseCase {
    const char* name;
    int button;
    int edit;
    const char* title;
    const char* filter;     // the description the dialog shows; nullptr: the program filter
    const char* pick;       // a file the filter lists, with a blank in its name
    const char* afterEmpty; // the field after a pick into an empty box
    const char* afterTyped; // after a pick with kTyped in the box
};

void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const BrowseCase kBrowseCases[] = {
    {"Exe", ids::IDC_BROWSE_EXE, ids::IDC_EXE_NAME, "Select an Executable", nullptr, "my engine.exe",
     "@", "@"},
    {"Iwad", ids::IDC_BROWSE_IWAD, ids::IDC_IWAD_PATH, "Select an IWAD", "Doom WAD Files (*.wad)", "my iwad.wad",
     "\"@\"", "\"@\""},
    {"Pwad", ids::IDC_BROWSE_PWAD, ids::IDC_PWAD_PATH, "Select a PWAD", "Doom WAD Files (*.wad)", "my level.WAD",
     "\"@\"", "typed.wad  \"@\""},
    {"Deh", ids::IDC_BROWSE_DEH, ids::IDC_DEH_PATH, "Select a DeHackEd Patch", "DeHackEd Patch Files (*.deh, *.bex)",
     "my patch.bex", "\"@\"", "typed.wad  \"@\""},
    {"Cfg", ids::IDC_BROWSE_CFG, ids::IDC_CFG_PATH, "Select a Configuration File", "Configuration Files (*.cfg)",
     "my game.cfg", "\"@\"", "\"@\""},
    {"Okl", ids::IDC_BROWSE_OKL, ids::IDC_OKL_PATH, "Select an OKL File", "OKL Files (*.okl)", "my root.okl",
     "\"@\"", "\"@\""},
    {"Gfs", ids::IDC_BROWSE_GFS, ids::IDC_GFS_PATH, "Select a Game File Script", "GFS Files (*.gfs)",
     "my script.gfs", "\"@\"", "\"@\""},
    {"Resp", ids::IDC_BROWSE_RESP, ids::IDC_RESP_PATH, "Select a Response File", "Response Files (*.rsp)",
     "my options.rsp", "@", "@"},
};
// clang-format on

class BrowseBoth : public drive::MainDialogTest {
protected:
    // A file in a folder whose name holds a blank; one that may be run, so
    // that the program filter lists it where that is what it shows.
    std::string MakeFile(const std::string& name) {
        const std::string folder = m_dir / "with blanks";
        fs::create_directories(folder);
        const std::string path = folder + os::PathSeparator() + name;
        test::WriteFile(path, "PWAD");
        fs::permissions(path, fs::perms(0755));
        return path;
    }
    CFilePage& Page() { return *m_dlg.FilePage(); }

    test::TempDir m_dir{"browse"};
};

class BrowseButton : public BrowseBoth, public ::testing::WithParamInterface<BrowseCase> {
protected:
    // Another edit than the case's own.
    int OtherEdit() const { return GetParam().edit == ids::IDC_PWAD_PATH ? ids::IDC_IWAD_PATH : ids::IDC_PWAD_PATH; }
    std::string Filter() const { return GetParam().filter ? GetParam().filter : drive::kProgramFilterShown; }
};

TEST_P(BrowseButton, PickPutsThePathIntoTheFieldByItsRule) {
    const BrowseCase& c = GetParam();
    const std::string path = MakeFile(c.pick);
    drive::OpenSeen first, second;
    std::string fieldEmpty, textEmpty, fieldTyped, textTyped;
    drive::RunModal(m_dlg, [&] {
        drive::Type(Page(), c.edit, "");
        drive::AnswerNextOpenDialog(m_dlg, path, first);
        drive::Click(Page(), c.button);
        fieldEmpty = FieldOf(Page(), c.edit).str();
        textEmpty = drive::Text(Page(), c.edit);
        // What is typed over the first pick is taken in before the rule applies.
        drive::Type(Page(), c.edit, kTyped);
        drive::AnswerNextOpenDialog(m_dlg, path, second);
        drive::Click(Page(), c.button);
        fieldTyped = FieldOf(Page(), c.edit).str();
        textTyped = drive::Text(Page(), c.edit);
        drive::Click(m_dlg, IDCANCEL);
    });
    ASSERT_TRUE(first.seen) << "no Open dialog";
    EXPECT_EQ(first.title, c.title);
    EXPECT_EQ(first.filter, Filter()) << "one pair, no all-files entry";
    EXPECT_EQ(fieldEmpty, Expand(c.afterEmpty, path)) << "into an empty box";
    EXPECT_EQ(textEmpty, Expand(c.afterEmpty, path));
    EXPECT_TRUE(second.seen);
    EXPECT_EQ(fieldTyped, Expand(c.afterTyped, path)) << "over typed text";
    EXPECT_EQ(textTyped, Expand(c.afterTyped, path));
}

TEST_P(BrowseButton, WhatWasTypedElsewhereIsKeptAndReachesItsField) {
    const BrowseCase& c = GetParam();
    const std::string path = MakeFile(c.pick);
    const std::string kept = "kept \"as\" typed ";
    drive::OpenSeen seen;
    std::string otherText, otherField, field;
    BOOL checkedBefore = FALSE, checkedShown = FALSE, checkedField = FALSE;
    drive::RunModal(m_dlg, [&] {
        drive::Type(Page(), c.edit, "");
        drive::Type(Page(), OtherEdit(), kept);
        checkedBefore = Page().IsDlgButtonChecked(ids::IDC_SAVE_RSP) != 0;
        drive::Click(Page(), ids::IDC_SAVE_RSP);
        checkedShown = Page().IsDlgButtonChecked(ids::IDC_SAVE_RSP) != 0;
        drive::AnswerNextOpenDialog(m_dlg, path, seen);
        drive::Click(Page(), c.button);
        otherText = drive::Text(Page(), OtherEdit());
        otherField = FieldOf(Page(), OtherEdit()).str();
        checkedField = Page().m_bSaveRsp != 0;
        field = FieldOf(Page(), c.edit).str();
        drive::Click(m_dlg, IDCANCEL);
    });
    ASSERT_TRUE(seen.seen) << "no Open dialog";
    EXPECT_EQ(otherText, kept);
    EXPECT_EQ(otherField, kept);
    EXPECT_NE(checkedShown, checkedBefore) << "the click changed the box";
    EXPECT_EQ(checkedField, checkedShown) << "the box is taken in as well";
    EXPECT_EQ(field, Expand(c.afterEmpty, path));
}

TEST_P(BrowseButton, CancelChangesNeitherControlsNorFields) {
    const BrowseCase& c = GetParam();
    drive::OpenSeen seen;
    std::string text, otherText, field, otherField;
    drive::RunModal(m_dlg, [&] {
        FieldOf(Page(), c.edit) = "field before";
        FieldOf(Page(), OtherEdit()) = "other before";
        Page().UpdateData(FALSE);
        drive::Type(Page(), c.edit, "typed, not exchanged");
        drive::Type(Page(), OtherEdit(), "also typed");
        drive::AnswerNextOpenDialog(m_dlg, "", seen);
        drive::Click(Page(), c.button);
        text = drive::Text(Page(), c.edit);
        otherText = drive::Text(Page(), OtherEdit());
        field = FieldOf(Page(), c.edit).str();
        otherField = FieldOf(Page(), OtherEdit()).str();
        drive::Click(m_dlg, IDCANCEL);
    });
    ASSERT_TRUE(seen.seen) << "no Open dialog";
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(text, "typed, not exchanged");
    EXPECT_EQ(otherText, "also typed");
    EXPECT_EQ(field, "field before");
    EXPECT_EQ(otherField, "other before");
}

INSTANTIATE_TEST_SUITE_P(Buttons, BrowseButton, ::testing::ValuesIn(kBrowseCases),
                         [](const ::testing::TestParamInfo<BrowseCase>& info) { return info.param.name; });

TEST_F(BrowseBoth, TwoPwadsPickedOneAfterTheOtherAreBothQuotedAndSeparatedByOneBlank) {
    const std::string first = MakeFile("first map.wad");
    const std::string second = MakeFile("second map.WAD");
    drive::OpenSeen seen;
    int answered = 0;
    std::string field, text;
    drive::RunModal(m_dlg, [&] {
        drive::Type(Page(), ids::IDC_PWAD_PATH, "");
        for (const std::string* pick : {&first, &second, &first}) { // a duplicate is not looked for
            drive::AnswerNextOpenDialog(m_dlg, *pick, seen);
            drive::Click(Page(), ids::IDC_BROWSE_PWAD);
            answered += seen.seen ? 1 : 0;
        }
        field = Page().m_strPwadPath.str();
        text = drive::Text(Page(), ids::IDC_PWAD_PATH);
        drive::Click(m_dlg, IDCANCEL);
    });
    EXPECT_EQ(answered, 3);
    const std::string expected = "\"" + first + "\" \"" + second + "\" \"" + first + "\"";
    EXPECT_EQ(field, expected);
    EXPECT_EQ(text, expected);
}

} // namespace
