// The File page's Browse buttons through the real Open dialog (title, filter,
// what a pick puts into the field, Cancel), and its context menu, which is
// the main window's IWADs popup.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gui/app.h"
#include "gui/dialog.h"
#include "pages/file_page.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "res/templates.h"
#include "support/temp_dir.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

// A main window with menu 134, as the page's context menu expects one.
const res::DialogTemplate kMainTemplate = {
    9301,
    "Main",
    0,
    0,
    371,
    281,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
    0,
    "MS Sans Serif",
    8,
    res::IDR_MAIN_MENU,
    {},
};

class MainWindow : public CDialog {
public:
    MainWindow() : CDialog(kMainTemplate) {}
    BOOL OnCommand(UINT nID) override {
        m_commands.push_back(static_cast<int>(nID));
        return TRUE;
    }
    std::vector<int> m_commands;
};

// The page shown in the main window, which is the application's main window
// while the fixture lives.
class FilePageFixture {
public:
    FilePageFixture() : m_page(&m_main), m_mainBefore(AfxGetThread()->m_pMainWnd) {
        EXPECT_TRUE(m_main.Create(nullptr));
        EXPECT_TRUE(m_page.Create(&m_main));
        m_page.ShowWindow(SW_SHOW);
        m_main.ShowWindow(SW_SHOW);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(test::WidgetOf(m_main)));
        QApplication::setActiveWindow(test::WidgetOf(m_main));
        AfxGetThread()->m_pMainWnd = &m_main;
    }
    ~FilePageFixture() {
        AfxGetThread()->m_pMainWnd = m_mainBefore;
        m_page.DestroyWindow();
        m_main.DestroyWindow();
    }

    CFilePage& page() { return m_page; }
    MainWindow& main() { return m_main; }
    QWidget* window() { return test::WidgetOf(m_page); }
    QLineEdit* edit(int id) { return test::ControlAs<QLineEdit>(window(), id); }
    std::string text(int id) { return edit(id)->text().toStdString(); }
    void click(int id) { test::Click(test::Control(window(), id)); }

private:
    MainWindow m_main;
    CFilePage m_page;
    CWnd* m_mainBefore;
};

// The field bound to an edit of the page.
CString& FieldOf(CFilePage& page, int edit) {
    switch (edit) {
    case IDC_EXE_NAME:
        return page.m_strExeName;
    case IDC_IWAD_PATH:
        return page.m_strIwadPath;
    case IDC_PWAD_PATH:
        return page.m_strPwadPath;
    case IDC_DEH_PATH:
        return page.m_strDehPath;
    case IDC_CFG_PATH:
        return page.m_strCfgPath;
    case IDC_GFS_PATH:
        return page.m_strGfsPath;
    case IDC_OKL_PATH:
        return page.m_strOklPath;
    case IDC_RESP_PATH:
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

void MakeFile(const std::string& path, bool executable = false) {
    test::WriteFile(path, "x");
    fs::permissions(path, executable ? fs::perms(0755) : fs::perms(0644));
}

// Typed into a box before a pick, never exchanged; the trailing blank stays.
constexpr char kTyped[] = "typed.wad ";

// Files of every kind, for the listings.
const char* const kSamples[] = {"freedoom1.wad", "DOOM2.WAD", "notes.txt",  "setup.exe", "patch.deh", "PATCH2.BEX",
                                "game.cfg",      "root.okl",  "script.gfs", "opts.rsp",  "readme"};
constexpr char kEngine[] = "engine"; // no extension, may be run
constexpr char kSubfolder[] = "sub";

struct BrowseCase {
    const char* name;
    int button;
    int edit;
    const char* title;
    const char* filter; // the description the dialog shows
    const char* pick;   // a file the filter lists, with a blank in its name
    bool executable;
    const char* afterEmpty; // the field after a pick into an empty box
    const char* afterTyped; // after a pick with kTyped in the box
    std::set<std::string> listed;
};

void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const BrowseCase kBrowseCases[] = {
    {"Exe", IDC_BROWSE_EXE, IDC_EXE_NAME, "Select an Executable", "Programs (files you may run, *.exe)", "my engine", true,
     "@", "@", {kEngine, "setup.exe", kSubfolder}},
    {"Iwad", IDC_BROWSE_IWAD, IDC_IWAD_PATH, "Select an IWAD", "Doom WAD Files (*.wad)", "my iwad.wad", false,
     "\"@\"", "\"@\"", {"freedoom1.wad", "DOOM2.WAD", kSubfolder}},
    {"Pwad", IDC_BROWSE_PWAD, IDC_PWAD_PATH, "Select a PWAD", "Doom WAD Files (*.wad)", "my level.WAD", false,
     "\"@\"", "typed.wad  \"@\"", {"freedoom1.wad", "DOOM2.WAD", kSubfolder}},
    {"Deh", IDC_BROWSE_DEH, IDC_DEH_PATH, "Select a DeHackEd Patch", "DeHackEd Patch Files (*.deh, *.bex)",
     "my patch.bex", false, "\"@\"", "typed.wad  \"@\"", {"patch.deh", "PATCH2.BEX", kSubfolder}},
    {"Cfg", IDC_BROWSE_CFG, IDC_CFG_PATH, "Select a Configuration File", "Configuration Files (*.cfg)",
     "my game.cfg", false, "\"@\"", "\"@\"", {"game.cfg", kSubfolder}},
    {"Okl", IDC_BROWSE_OKL, IDC_OKL_PATH, "Select an OKL File", "OKL Files (*.okl)", "my root.okl", false,
     "\"@\"", "\"@\"", {"root.okl", kSubfolder}},
    {"Gfs", IDC_BROWSE_GFS, IDC_GFS_PATH, "Select a Game File Script", "GFS Files (*.gfs)", "my script.gfs", false,
     "\"@\"", "\"@\"", {"script.gfs", kSubfolder}},
    {"Resp", IDC_BROWSE_RESP, IDC_RESP_PATH, "Select a Response File", "Response Files (*.rsp)",
     "my options.rsp", false, "@", "@", {"opts.rsp", kSubfolder}},
};
// clang-format on

class FileBrowse : public testing::TestWithParam<BrowseCase> {
protected:
    // The file to pick, in a folder whose name holds a blank.
    std::string MakePick() {
        const std::string folder = m_dir / "with blanks";
        fs::create_directory(folder);
        const std::string path = folder + "/" + GetParam().pick;
        MakeFile(path, GetParam().executable);
        return path;
    }

    // Another edit than the case's own.
    int OtherEdit() const { return GetParam().edit == IDC_PWAD_PATH ? IDC_IWAD_PATH : IDC_PWAD_PATH; }

    test::TempDir m_dir{"browse"};
};

TEST_P(FileBrowse, PickPutsThePathIntoTheFieldByItsRule) {
    const BrowseCase& c = GetParam();
    const std::string path = MakePick();
    FilePageFixture f;

    std::string title;
    test::AnswerNextOpenDialog(path, &title);
    f.click(c.button);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(FieldOf(f.page(), c.edit).str(), Expand(c.afterEmpty, path)) << "into an empty box";
    EXPECT_EQ(f.text(c.edit), Expand(c.afterEmpty, path));

    // What is typed over the first pick is taken in before the rule applies.
    test::Type(f.edit(c.edit), kTyped);
    test::AnswerNextOpenDialog(path);
    f.click(c.button);
    EXPECT_EQ(FieldOf(f.page(), c.edit).str(), Expand(c.afterTyped, path)) << "over typed text";
    EXPECT_EQ(f.text(c.edit), Expand(c.afterTyped, path));
}

TEST_P(FileBrowse, WhatWasTypedElsewhereIsKeptAndReachesItsField) {
    const BrowseCase& c = GetParam();
    const std::string path = MakePick();
    FilePageFixture f;
    test::Type(f.edit(OtherEdit()), "kept \"as\" typed ");
    f.click(IDC_SAVE_RSP);

    test::AnswerNextOpenDialog(path);
    f.click(c.button);
    EXPECT_EQ(f.text(OtherEdit()), "kept \"as\" typed ");
    EXPECT_EQ(FieldOf(f.page(), OtherEdit()).str(), "kept \"as\" typed ");
    EXPECT_EQ(f.page().m_bSaveRsp, 1) << "a ticked box is taken in as well";
    EXPECT_EQ(FieldOf(f.page(), c.edit).str(), Expand(c.afterEmpty, path));
}

TEST_P(FileBrowse, CancelChangesNeitherControlsNorFields) {
    const BrowseCase& c = GetParam();
    FilePageFixture f;
    FieldOf(f.page(), c.edit) = "field before";
    FieldOf(f.page(), OtherEdit()) = "other before";
    f.page().UpdateData(FALSE);
    test::Type(f.edit(c.edit), "typed, not exchanged");
    test::Type(f.edit(OtherEdit()), "also typed");

    std::string title;
    test::AnswerNextOpenDialog("", &title);
    f.click(c.button);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(f.text(c.edit), "typed, not exchanged");
    EXPECT_EQ(f.text(OtherEdit()), "also typed");
    EXPECT_EQ(FieldOf(f.page(), c.edit).str(), "field before");
    EXPECT_EQ(FieldOf(f.page(), OtherEdit()).str(), "other before");
}

TEST_P(FileBrowse, DialogShowsItsOneFilterAndListsOnlyWhatMatches) {
    const BrowseCase& c = GetParam();
    const std::string folder = m_dir / "samples";
    fs::create_directories(folder + "/" + kSubfolder);
    for (const char* name : kSamples)
        MakeFile(folder + "/" + name);
    MakeFile(folder + "/" + kEngine, true);
    const int entries = static_cast<int>(std::size(kSamples)) + 2;

    FilePageFixture f;
    QStringList filters;
    QString selected;
    std::set<std::string> listed;
    bool loaded = false;
    test::OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected an Open dialog, got " << modal->metaObject()->className();
            modal->close();
            return;
        }
        filters = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        // Read the listing only once the folder has been read whole, so that
        // a name left out was filtered out, not still on its way.
        auto* model = dialog->findChild<QFileSystemModel*>();
        loaded = model && test::ShowFolder(dialog, QString::fromStdString(folder)) && test::WaitUntil([&] {
                     return model->rowCount(model->index(QString::fromStdString(folder))) == entries;
                 });
        for (const QString& name : test::ListedNames(dialog))
            listed.insert(name.toStdString());
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    f.click(c.button);

    EXPECT_EQ(filters, QStringList{c.filter}) << "one pair, no all-files entry";
    EXPECT_EQ(selected.toStdString(), c.filter);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(listed, c.listed);
}

INSTANTIATE_TEST_SUITE_P(Buttons, FileBrowse, testing::ValuesIn(kBrowseCases),
                         [](const testing::TestParamInfo<BrowseCase>& info) { return info.param.name; });

TEST(FileBrowseList, TwoPwadsPickedOneAfterTheOtherAreBothQuotedAndSeparatedByOneBlank) {
    test::TempDir dir("pwads");
    const std::string first = dir / "first map.wad";
    const std::string second = dir / "second map.wad";
    MakeFile(first);
    MakeFile(second);
    FilePageFixture f;

    test::AnswerNextOpenDialog(first);
    f.click(IDC_BROWSE_PWAD);
    test::AnswerNextOpenDialog(second);
    f.click(IDC_BROWSE_PWAD);
    test::AnswerNextOpenDialog(first); // a duplicate is not looked for
    f.click(IDC_BROWSE_PWAD);
    const std::string expected = "\"" + first + "\" \"" + second + "\" \"" + first + "\"";
    EXPECT_EQ(f.page().m_strPwadPath.str(), expected);
    EXPECT_EQ(f.text(IDC_PWAD_PATH), expected);
}

TEST(FileBrowseMissing, NameOfNoFileIsNotTakenAndCancelLeavesTheFieldAlone) {
    test::TempDir dir("missing");
    FilePageFixture f;
    bool stillOpen = false;
    test::OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected an Open dialog";
            modal->close();
            return;
        }
        // Whatever box the dialog may raise about the name is closed, so that
        // nothing waits on it.
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [dialog] {
            QWidget* top = QApplication::activeModalWidget();
            if (top && top != dialog)
                top->close();
        });
        boxes.start(10);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        test::Type(name, QString::fromStdString(dir / "nothing.wad"));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_Return);
        stillOpen = dialog->isVisible();
        boxes.stop();
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    f.click(IDC_BROWSE_IWAD);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(f.page().m_strIwadPath.str(), "");
    EXPECT_EQ(f.text(IDC_IWAD_PATH), "");
}

// Qt tells where a cancelled dialog was left: a field without a folder opens
// there next, not where that dialog started.
TEST(FileBrowseLeft, ACancelledDialogEndsInTheFolderTheUserOpened) {
    test::TempDir dir("left");
    const std::string start = dir / "start";
    const std::string left = dir / "left there";
    fs::create_directory(start);
    fs::create_directory(left);
    FilePageFixture f;
    test::Type(f.edit(IDC_IWAD_PATH), QString::fromStdString("\"" + start + "/doom2.wad\""));
    bool opened = false;
    std::string next;
    test::OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected an Open dialog";
            modal->close();
            return;
        }
        opened = test::ShowFolder(dialog, QString::fromStdString(left));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    f.click(IDC_BROWSE_IWAD);
    test::OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected an Open dialog";
            modal->close();
            return;
        }
        next = dialog->directory().absolutePath().toStdString();
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    f.click(IDC_BROWSE_DEH);
    ASSERT_TRUE(opened);
    std::error_code ec;
    EXPECT_TRUE(fs::equivalent(next, left, ec)) << next << " is not " << left;
}

// ------------------------------------------------------------- context menu

// Where a request lands: the edits show their own menu, the rest of the page
// pops up the main window's IWADs popup.
struct ContextCase {
    const char* name;
    QWidget* (*target)(QWidget* page);
    bool iwadsPopup;
};

void PrintTo(const ContextCase& c, std::ostream* os) { *os << c.name; }

QWidget* LabelOf(QWidget* page) {
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text() == "Location of IWAD")
            return label;
    return nullptr;
}

const ContextCase kContextCases[] = {
    {"Label", LabelOf, true},
    {"GroupBox", [](QWidget* page) -> QWidget* { return page->findChild<QGroupBox*>(); }, true},
    {"CheckBox", [](QWidget* page) { return test::Control(page, IDC_CDROM); }, true},
    {"BrowseButton", [](QWidget* page) { return test::Control(page, IDC_BROWSE_IWAD); }, true},
    {"PageItself", [](QWidget* page) { return page; }, true},
    {"EditBox", [](QWidget* page) { return test::Control(page, IDC_IWAD_PATH); }, false},
};

// Whatever is still open, so that the request's own loop ends.
void CloseAllPopups() {
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
}

class FileContextMenu : public testing::TestWithParam<ContextCase> {};

TEST_P(FileContextMenu, IwadsPopupAtThePointerOutsideTheEditBoxes) {
    const ContextCase& c = GetParam();
    FilePageFixture f;
    QWidget* target = c.target(f.window());
    ASSERT_NE(target, nullptr);
    const QPoint local = target->rect().center();
    const QPoint global = target->mapToGlobal(local);

    bool seen = false;
    QString title;
    QPoint at;
    std::vector<std::string> items;
    test::OnNextPopup([&](QWidget* popup) {
        seen = true;
        auto* menu = qobject_cast<QMenu*>(popup);
        if (menu) {
            title = menu->title();
            at = menu->pos();
            for (QAction* action : menu->actions())
                items.push_back(action->text().toStdString());
        }
        QTest::keyClick(popup, Qt::Key_Escape);
        CloseAllPopups();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, global);
    QApplication::sendEvent(target, &event);
    // The edit's own menu does not block the request; the page's does.
    ASSERT_TRUE(test::WaitUntil([&] { return seen; })) << "no popup";

    if (c.iwadsPopup) {
        EXPECT_EQ(title.toStdString(), "&IWADs");
        EXPECT_EQ(items, (std::vector<std::string>{"&Select an IWAD", "&Configure IWADs..."}));
        EXPECT_EQ(at, global) << "at the pointer";
    } else {
        EXPECT_NE(title.toStdString(), "&IWADs") << "the edit's own menu";
        EXPECT_TRUE(std::find(items.begin(), items.end(), "&Select an IWAD") == items.end());
    }
    EXPECT_TRUE(f.main().m_commands.empty()) << "Escape chooses nothing";
}

INSTANTIATE_TEST_SUITE_P(Targets, FileContextMenu, testing::ValuesIn(kContextCases),
                         [](const testing::TestParamInfo<ContextCase>& info) { return info.param.name; });

struct ChoiceCase {
    const char* name;
    std::vector<const char*> path; // item texts from the popup down
    int command;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// Clicks the item of `menu` with this text and returns it, or nullptr.
QAction* ClickItem(QMenu* menu, const char* text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            const QPoint at = menu->actionGeometry(action).center();
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            return action;
        }
    }
    ADD_FAILURE() << "no item " << text;
    return nullptr;
}

class FileContextChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(FileContextChoice, ChosenItemSendsItsCommandToTheMainWindowOnce) {
    const ChoiceCase& c = GetParam();
    FilePageFixture f;
    QWidget* label = LabelOf(f.window());
    ASSERT_NE(label, nullptr);

    bool seen = false;
    test::OnNextPopup([&](QWidget* popup) {
        seen = true;
        auto* menu = qobject_cast<QMenu*>(popup);
        for (const char* text : c.path) {
            QAction* item = menu ? ClickItem(menu, text) : nullptr;
            if (!item || !item->menu())
                break;
            QMenu* sub = item->menu();
            if (!test::WaitUntil([sub] { return QApplication::activePopupWidget() == sub; })) {
                ADD_FAILURE() << "the sub-menu " << text << " did not open";
                break;
            }
            menu = sub;
        }
        CloseAllPopups();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, label->rect().center(),
                            label->mapToGlobal(label->rect().center()));
    QApplication::sendEvent(label, &event);

    EXPECT_TRUE(seen);
    EXPECT_EQ(f.main().m_commands, std::vector<int>{c.command});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Items, FileContextChoice,
    testing::Values(ChoiceCase{"Doom", {"&Select an IWAD", "&DOOM"}, res::ID_IWADS_DOOM},
                    ChoiceCase{"CustomIwad", {"&Select an IWAD", "&Custom IWAD"}, res::ID_IWADS_CUSTOM},
                    ChoiceCase{"ConfigureIwads", {"&Configure IWADs..."}, res::ID_IWADS_CONFIGURE}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

} // namespace
