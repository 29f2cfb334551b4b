// What only Qt's Open dialog shows of the File page's Browse buttons (the
// names each filter lists, a name of no file refused), and the page's
// context menu over each kind of control: the main window's IWADs popup, an
// edit's own menu. The buttons' titles, filters and rules, and the request on
// the page itself, are checked on both builds (tests/app/both).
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
namespace ids = res::file_page;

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

// Stands in for the real main window: it records the commands that reach it instead of acting on
// them.
class MainWindow : public CDialog {
public:
    MainWindow() : CDialog(kMainTemplate) {}
    // Repeats are kept, so a command delivered twice shows as two entries when a test compares the
    // whole vector.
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
    // The thread's main window is saved here, before the body replaces it. The main window must be
    // created before the page that has it as parent. The checks are EXPECT ones because the fatal
    // ASSERT macros return from the function, which a constructor does not allow.
    FilePageFixture() : m_page(&m_main), m_mainBefore(AfxGetThread()->m_pMainWnd) {
        EXPECT_TRUE(m_main.Create(nullptr));
        EXPECT_TRUE(m_page.Create(&m_main));
        m_page.ShowWindow(SW_SHOW);
        m_main.ShowWindow(SW_SHOW);
        // The tests send mouse and key events and open popups, so the window has to be on the
        // screen before a test body starts.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(test::WidgetOf(m_main)));
        QApplication::setActiveWindow(test::WidgetOf(m_main));
        AfxGetThread()->m_pMainWnd = &m_main;
    }
    // The pointer is put back first, so that the thread never refers to a window already
    // destroyed. The page goes before its parent.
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
    // Declared before m_page, which gets its address in the constructor. Members are destroyed in
    // reverse order, so the page object is also gone before the main window object.
    MainWindow m_main;
    CFilePage m_page;
    CWnd* m_mainBefore;
};

// Sets the mode outright, so the umask of the process has no say in whether the file may be run.
// The Programs filter depends on that bit.
void MakeFile(const std::string& path, bool executable = false) {
    test::WriteFile(path, "x");
    fs::permissions(path, executable ? fs::perms(0755) : fs::perms(0644));
}

// Files of every kind, for the listings.
const char* const kSamples[] = {"freedoom1.wad", "DOOM2.WAD", "notes.txt",  "setup.exe", "patch.deh", "PATCH2.BEX",
                                "game.cfg",      "root.okl",  "script.gfs", "opts.rsp",  "readme"};
constexpr char kEngine[] = "engine"; // no extension, may be run
constexpr char kSubfolder[] = "sub";

struct BrowseCase {
    const char* name;
    int button;
    const char* filter; // the description the dialog shows
    // A set, because the test is about which names appear and not about the order in which the
    // dialog sorts them. The sub-folder belongs to every case: a filter on files must not hide the
    // folders.
    std::set<std::string> listed;
};

void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.name; }

// In the Exe case "engine" is listed for its execute bit and "setup.exe" for its extension, though
// MakeFile leaves it without the bit. "readme" has neither and must be missing. "DOOM2.WAD" and
// "PATCH2.BEX" check that the patterns ignore case.
const BrowseCase kBrowseCases[] = {
    {"Exe", ids::IDC_BROWSE_EXE, "Programs (files you may run, *.exe)", {kEngine, "setup.exe", kSubfolder}},
    {"Iwad", ids::IDC_BROWSE_IWAD, "Doom WAD Files (*.wad)", {"freedoom1.wad", "DOOM2.WAD", kSubfolder}},
    {"Pwad", ids::IDC_BROWSE_PWAD, "Doom WAD Files (*.wad)", {"freedoom1.wad", "DOOM2.WAD", kSubfolder}},
    {"Deh", ids::IDC_BROWSE_DEH, "DeHackEd Patch Files (*.deh, *.bex)", {"patch.deh", "PATCH2.BEX", kSubfolder}},
    {"Cfg", ids::IDC_BROWSE_CFG, "Configuration Files (*.cfg)", {"game.cfg", kSubfolder}},
    {"Okl", ids::IDC_BROWSE_OKL, "OKL Files (*.okl)", {"root.okl", kSubfolder}},
    {"Gfs", ids::IDC_BROWSE_GFS, "GFS Files (*.gfs)", {"script.gfs", kSubfolder}},
    {"Resp", ids::IDC_BROWSE_RESP, "Response Files (*.rsp)", {"opts.rsp", kSubfolder}},
};

class FileBrowse : public testing::TestWithParam<BrowseCase> {
protected:
    test::TempDir m_dir{"browse"};
};

TEST_P(FileBrowse, DialogShowsItsOneFilterAndListsOnlyWhatMatches) {
    const BrowseCase& c = GetParam();
    const std::string folder = m_dir / "samples";
    fs::create_directories(folder + "/" + kSubfolder);
    for (const char* name : kSamples)
        MakeFile(folder + "/" + name);
    MakeFile(folder + "/" + kEngine, true);
    // The 11 samples plus the engine file and the sub-folder make 13. Anything else put into the
    // folder has to be counted here, or the wait below never sees the number it expects.
    const int entries = static_cast<int>(std::size(kSamples)) + 2;

    FilePageFixture f;
    QStringList filters;
    QString selected;
    std::set<std::string> listed;
    bool loaded = false;
    // Has to be registered before the click that opens the dialog. The callback only copies what
    // it sees into the locals, and the checks follow once the dialog is closed.
    test::OnNextOpenDialog([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        // Read the listing only once the folder has been read whole, so that
        // a name left out was filtered out, not still on its way.
        auto* model = dialog->findChild<QFileSystemModel*>();
        // The order matters: a missing model ends the expression before it is used, and the folder
        // is shown before its rows are counted. On a timeout this stays false, and the ASSERT
        // below stops the test before a partial listing is compared.
        loaded = model && test::ShowFolder(dialog, QString::fromStdString(folder)) && test::WaitUntil([&] {
                     return model->rowCount(model->index(QString::fromStdString(folder))) == entries;
                 });
        for (const QString& name : test::ListedNames(dialog))
            listed.insert(name.toStdString());
        // Reached even when the folder did not load, so a failure does not leave the dialog open
        // with the click still waiting.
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

TEST(FileBrowseMissing, NameOfNoFileIsNotTakenAndCancelLeavesTheFieldAlone) {
    test::TempDir dir("missing");
    FilePageFixture f;
    bool stillOpen = false;
    test::OnNextOpenDialog([&](QFileDialog* dialog) {
        // Whatever box the dialog may raise about the name is closed, so that
        // nothing waits on it.
        QTimer boxes;
        // Only a modal widget on top of the file dialog is closed. Without the comparison the
        // timer would close the dialog under test and stillOpen would be false for the wrong
        // reason.
        QObject::connect(&boxes, &QTimer::timeout, [dialog] {
            QWidget* top = QApplication::activeModalWidget();
            if (top && top != dialog)
                top->close();
        });
        // Started before the name is entered, because a message box would run its own event loop
        // inside the click or key press below. The timer still fires in that loop.
        boxes.start(10);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        test::Type(name, QString::fromStdString(dir / "nothing.wad"));
        // The name is offered both ways a user can confirm it, by the Open button and by Return in
        // the name field. Neither may close the dialog.
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_Return);
        // Read before Cancel is clicked, since the dialog is hidden after that in either case.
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
    // The quoted path gives the first dialog a starting folder that differs from the one the user
    // moves to, so the two possible answers for the second dialog can be told apart.
    test::Type(f.edit(IDC_IWAD_PATH), QString::fromStdString("\"" + start + "/doom2.wad\""));
    bool opened = false;
    std::string next;
    test::OnNextOpenDialog([&](QFileDialog* dialog) {
        opened = test::ShowFolder(dialog, QString::fromStdString(left));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    f.click(IDC_BROWSE_IWAD);
    // Registered only after the first dialog is done, as each registration serves the next dialog.
    // The DEH field is empty, so its dialog has no folder of its own to start in.
    test::OnNextOpenDialog([&](QFileDialog* dialog) {
        next = dialog->directory().absolutePath().toStdString();
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    f.click(IDC_BROWSE_DEH);
    ASSERT_TRUE(opened);
    // Compares the folders themselves and not their spelling, so a temporary path reached through
    // a symbolic link still matches. With the error code an empty or missing path gives false
    // instead of an exception.
    std::error_code ec;
    EXPECT_TRUE(fs::equivalent(next, left, ec)) << next << " is not " << left;
}

// ------------------------------------------------------------- context menu

// Where a request lands: the edits show their own menu, the page's other
// controls pop up the main window's IWADs popup.
struct ContextCase {
    const char* name;
    // A function and not a widget, because the table exists before any page does. Each test calls
    // it on the page its own fixture has created.
    QWidget* (*target)(QWidget* page);
    bool iwadsPopup;
};

void PrintTo(const ContextCase& c, std::ostream* os) { *os << c.name; }

// Finds the label by its exact text. If that text changes this returns nullptr, and the ASSERT_NE
// in the callers ends the test before the widget is used.
QWidget* LabelOf(QWidget* page) {
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text() == "Location of IWAD")
            return label;
    return nullptr;
}

// The group box lambda names its return type because findChild would make it QGroupBox*, and a
// function returning that does not convert to the pointer type of the field.
const ContextCase kContextCases[] = {
    {"Label", LabelOf, true},
    {"GroupBox", [](QWidget* page) -> QWidget* { return page->findChild<QGroupBox*>(); }, true},
    {"CheckBox", [](QWidget* page) { return test::Control(page, IDC_CDROM); }, true},
    {"BrowseButton", [](QWidget* page) { return test::Control(page, IDC_BROWSE_IWAD); }, true},
    {"EditBox", [](QWidget* page) { return test::Control(page, IDC_IWAD_PATH); }, false},
};

// Whatever is still open, so that the request's own loop ends.
void CloseAllPopups() {
    // Asks for the active popup anew each round, since closing a sub-menu can leave its parent
    // active. The limit of 5 keeps a popup that refuses to close from hanging the test.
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
    // Registered before the event is sent, because the page's menu holds up sendEvent until it is
    // closed. The menu is read while it is open, then dismissed from inside the callback.
    test::OnNextPopup([&](QWidget* popup) {
        seen = true;
        // Gives nullptr for a popup that is no menu. Title and items then stay empty, which fails
        // the IWADs cases.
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
    // Carries the position twice, in the target's coordinates and on the screen. The menu is
    // expected at the second.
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
    // Each text but the last opens a sub-menu. The last is the item whose command is expected.
    std::vector<const char*> path; // item texts from the popup down
    int command;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// Clicks the item of `menu` with this text and returns it, or nullptr.
QAction* ClickItem(QMenu* menu, const char* text) {
    for (QAction* action : menu->actions()) {
        // The comparison includes the "&" of the mnemonic, so the texts in the cases carry it too.
        if (action->text() == text) {
            // The geometry is in the menu's own coordinates, which is what the mouse calls below
            // take. The pointer is moved there first, as a user's would be.
            const QPoint at = menu->actionGeometry(action).center();
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            return action;
        }
    }
    // Not a fatal assertion, since those need a function returning void. The caller has to check
    // for nullptr.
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
        // For {"&Select an IWAD", "&DOOM"} the first round clicks the parent item and goes on in
        // its sub-menu. The second clicks "&DOOM", which has no menu, and leaves the loop.
        for (const char* text : c.path) {
            QAction* item = menu ? ClickItem(menu, text) : nullptr;
            if (!item || !item->menu())
                break;
            QMenu* sub = item->menu();
            // The sub-menu may open with a delay, and the next click would miss if it came before
            // the sub-menu was the active popup.
            if (!test::WaitUntil([sub] { return QApplication::activePopupWidget() == sub; })) {
                ADD_FAILURE() << "the sub-menu " << text << " did not open";
                break;
            }
            menu = sub;
        }
        // Needed when the path broke off early, as a menu still open would keep sendEvent from
        // returning.
        CloseAllPopups();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, label->rect().center(),
                            label->mapToGlobal(label->rect().center()));
    QApplication::sendEvent(label, &event);

    EXPECT_TRUE(seen);
    // Comparing the whole vector checks the command and that it came exactly once.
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
