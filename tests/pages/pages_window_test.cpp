// The four option pages through their real windows: the default buttons that
// OnInitDialog selects, radio indices taken from the widgets, digits-only
// boxes, the tab order, and the demo Browse button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "pages/deathmatch_page.h"
#include "pages/demo_page.h"
#include "pages/gameplay_page.h"
#include "pages/system_page.h"
#include "res/deathmatch_page.h"
#include "res/demo_page.h"
#include "res/gameplay_page.h"
#include "res/system_page.h"
#include "res/templates.h"
#include "support/temp_dir.h"
#include "support/window_helpers.h"

namespace {

using namespace res::deathmatch_page;
using namespace res::demo_page;
using namespace res::gameplay_page;
using namespace res::system_page;

// A plain top-level dialog for a page to live in, as the main dialog hosts it.
const res::DialogTemplate kHost = {
    9001, "Host", 0, 0, 370, 260, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, "MS Sans Serif", 8, 0, {},
};

// Keeps one page of type Page in a live host dialog for the length of a test. A test acts on the
// widgets through control(), then reads the outcome from Args(), from the widgets again or from
// the page's fields.
template <class Page> class Shown {
public:
    // The page is shown while the host is still hidden, so both appear together when the host is
    // shown. Making the host the active window matters for the tab order tests, since
    // QApplication::focusWidget() gives null when no window of the program is active.
    Shown() : m_host(kHost), m_page(&m_host) {
        EXPECT_TRUE(m_host.Create(nullptr));
        EXPECT_TRUE(m_page.Create(&m_host));
        m_page.ShowWindow(SW_SHOW);
        m_host.ShowWindow(SW_SHOW);
        QApplication::setActiveWindow(test::WidgetOf(m_host));
    }
    // The page goes first because its window is a child of the host's window.
    ~Shown() {
        m_page.DestroyWindow();
        m_host.DestroyWindow();
    }

    Page& page() { return m_page; }
    QWidget* window() { return test::WidgetOf(m_page); }
    template <class T> T* control(int id) { return test::ControlAs<T>(window(), id); }

    // What Launch would write: the controls into the fields, then the lines.
    std::string Args() {
        // Typed text and clicks sit in the widgets until this call moves them into the fields.
        // Without it WriteArgs would write the fields as they were before the test touched
        // anything.
        EXPECT_TRUE(m_page.UpdateData(TRUE));
        std::ostringstream out;
        m_page.WriteArgs(out);
        return out.str();
    }

private:
    CDialog m_host;
    Page m_page;
};

// ------------------------------------------------ defaults from OnInitDialog

struct DefaultCase {
    const char* name;
    int defaultButton;
    // The page's answer: whether only that button is checked, and what it writes.
    void (*check)(int defaultButton);
};

void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }

// A test parameter is a value and cannot carry a page class, so each table entry holds a pointer
// to this function instantiated for its page.
template <class Page> void CheckDefault(int defaultButton) {
    Shown<Page> shown;
    // A control's objectName is its identifier in decimal, so comparing it with the number as text
    // expects exactly one button to be checked and every other one to be clear.
    for (QRadioButton* radio : shown.window()->template findChildren<QRadioButton*>())
        EXPECT_EQ(radio->isChecked(), radio->objectName() == QString::number(defaultButton))
            << radio->objectName().toStdString();
    // The button selected at the start must stand for no option at all, so a page left alone adds
    // nothing to the command line.
    EXPECT_EQ(shown.Args(), "");
}

class PageDefaults : public testing::TestWithParam<DefaultCase> {};

TEST_P(PageDefaults, OnlyTheDefaultButtonIsCheckedAndNothingIsWritten) { GetParam().check(GetParam().defaultButton); }

const DefaultCase kDefaults[] = {
    {"GameplaySkillDefault", IDC_SKILL_DEFAULT, CheckDefault<CGameplayPage>},
    {"DeathmatchSingleCoop", IDC_SINGLE_COOP, CheckDefault<CDeathmatchPage>},
    {"DemoNone", IDC_DEMO_NONE, CheckDefault<CDemoPage>},
    {"SystemNoLogging", IDC_NO_LOGGING, CheckDefault<CSystemPage>},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageDefaults, testing::ValuesIn(kDefaults),
                         [](const testing::TestParamInfo<DefaultCase>& info) { return info.param.name; });

// ---------------------------------------------- radio index from the widgets

struct RadioCase {
    const char* name;
    int button;
    const char* expected;
};

void PrintTo(const RadioCase& c, std::ostream* os) { *os << c.name; }

std::string RadioName(const testing::TestParamInfo<RadioCase>& info) { return info.param.name; }

// Builds a new page for each case, so no earlier click is carried over. The button is looked up as
// QAbstractButton, the common base of radio buttons and check boxes, because one system case
// clicks a box outside the radio group.
template <class Page> std::string ArgsAfterClicking(int button) {
    Shown<Page> shown;
    test::Click(shown.template control<QAbstractButton>(button));
    return shown.Args();
}

class DeathmatchRadio : public testing::TestWithParam<RadioCase> {};

// The page holds the buttons 1014, 1015, 1017, 1016 in that order, and the index counts places
// from 0: Altdeath (1017) is 2 and Trideath (1016) is 3. Reckoning the index from the identifiers
// would swap the two options.
TEST_P(DeathmatchRadio, IndexFollowsPageOrderNotIdentifier) {
    EXPECT_EQ(ArgsAfterClicking<CDeathmatchPage>(GetParam().button), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(GameType, DeathmatchRadio,
                         testing::Values(RadioCase{"Deathmatch", IDC_DEATHMATCH, "-deathmatch\n"},
                                         RadioCase{"Altdeath", IDC_ALTDEATH, "-altdeath\n"},
                                         RadioCase{"Trideath", IDC_TRIDEATH, "-trideath\n"}),
                         RadioName);

class GameplayRadio : public testing::TestWithParam<RadioCase> {};

// The number written is the button's place in the group counted from 0, with the default button at
// 0. IDC_SKILL_4 is therefore at 4 and gives "-skill 4" with nothing added or taken away.
TEST_P(GameplayRadio, SkillIsTheButtonsIndex) {
    EXPECT_EQ(ArgsAfterClicking<CGameplayPage>(GetParam().button), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Skill, GameplayRadio,
                         testing::Values(RadioCase{"TooYoungToDie", IDC_SKILL_1, "-skill 1\n"},
                                         RadioCase{"UltraViolence", IDC_SKILL_4, "-skill 4\n"},
                                         RadioCase{"Nightmare", IDC_SKILL_5, "-skill 5\n"}),
                         RadioName);

class SystemRadio : public testing::TestWithParam<RadioCase> {};

// Clicking the blockmap box leaves the logging group at its default, which writes nothing, so
// "-blockmap" is the whole output. If the box counted as a member of the group, it would shift the
// index of a logging button placed after it.
TEST_P(SystemRadio, LoggingFollowsTheGroupNotTheBlockmapBox) {
    EXPECT_EQ(ArgsAfterClicking<CSystemPage>(GetParam().button), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Logging, SystemRadio,
                         testing::Values(RadioCase{"LogToFile", IDC_LOG_FILE, "-debugfile\n"},
                                         RadioCase{"LogToStderr", IDC_LOG_STDERR, "-debugstd\n"},
                                         RadioCase{"BlockmapBoxIsNotInTheGroup", IDC_BLOCKMAP, "-blockmap\n"}),
                         RadioName);

TEST(DemoWindow, RecordFromSlotThroughTheWidgets) {
    Shown<CDemoPage> shown;
    test::Type(shown.control<QLineEdit>(IDC_LOAD_SLOT), "3");
    test::Type(shown.control<QLineEdit>(IDC_DEMO_FILE), "demo1");
    test::Click(shown.control<QAbstractButton>(IDC_RECORD_FROM_SLOT));
    // The slot box counts from 1 and the option from 0, so the typed 3 is written as 2.
    EXPECT_EQ(shown.Args(), "-recordfrom 2 demo1\n");
}

// ------------------------------------------------------- digits-only edits

struct TypedCase {
    const char* name;
    int edit;
    const char* typed;
    const char* shown;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class SystemTyping : public testing::TestWithParam<TypedCase> {};

TEST_P(SystemTyping, NumberBoxesRefuseAllButDigits) {
    Shown<CSystemPage> shown;
    QLineEdit* edit = shown.control<QLineEdit>(GetParam().edit);
    ASSERT_NE(edit, nullptr);
    test::Type(edit, GetParam().typed);
    EXPECT_EQ(edit->text().toStdString(), GetParam().shown);
}

// Refused characters are dropped one by one and the rest is kept: "4a0-0 0" loses the letter, the
// dash and the space and leaves "4000". A sign is refused as well, so "+50%" leaves "50". The last
// case types into an edit without the restriction and shows that it belongs to single edits, not
// to the whole page.
INSTANTIATE_TEST_SUITE_P(
    Edits, SystemTyping,
    testing::Values(TypedCase{"Particles", IDC_NUM_PARTICLES, "4a0-0 0", "4000"},
                    TypedCase{"HeapSize", IDC_HEAP_SIZE, "x32", "32"}, TypedCase{"Speed", IDC_SPEED, "+50%", "50"},
                    TypedCase{"DehOutFileTakesAnyText", IDC_DEH_OUT_FILE, "my log-1.txt", "my log-1.txt"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

TEST(SystemWindow, TypedNumbersReachTheirOptions) {
    Shown<CSystemPage> shown;
    test::Type(shown.control<QLineEdit>(IDC_NUM_PARTICLES), "3000");
    test::Type(shown.control<QLineEdit>(IDC_HEAP_SIZE), "64");
    test::Type(shown.control<QLineEdit>(IDC_SPEED), "80");
    // The lines come in the order in which the page writes them, not in the order typed: particles
    // were entered first and are written last.
    EXPECT_EQ(shown.Args(), "-speed 80\n-heapsize 64\n-numparticles 3000\n");
}

// ---------------------------------------------------------------- tab order

struct TabCase {
    const char* name;
    void (*check)();
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

// Tab from the first control round the page: it reaches every edit, and
// every checked radio button, and stops at no radio button that is clear (a
// group is reached by its checked button, as the platform's are).
template <class Page> void CheckTabStopsOnlyAtCheckedRadios() {
    Shown<Page> shown;
    QWidget* page = shown.window();
    // Filled before any key is pressed, from the buttons checked at the start. Tab moves the focus
    // without checking another button, so the set stays right during the walk.
    std::set<std::string> wanted;
    for (QLineEdit* edit : page->template findChildren<QLineEdit*>())
        wanted.insert(edit->objectName().toStdString());
    for (QRadioButton* radio : page->template findChildren<QRadioButton*>())
        if (radio->isChecked())
            wanted.insert(radio->objectName().toStdString());
    std::set<std::string> reached;
    QWidget* first = nullptr;
    // Looks at direct children alone, so that widgets nested inside a control are not taken for
    // controls. The first match need not be the first in tab order, because the walk below goes
    // all the way round.
    for (QWidget* w : page->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->focusPolicy() & Qt::TabFocus) {
            first = w;
            break;
        }
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::TabFocusReason);
    // A round has at most one stop for each direct child, so twice their number is enough to pass
    // every stop from any starting point: ten children give twenty presses.
    const int presses = 2 * static_cast<int>(page->children().size());
    for (int i = 0; i < presses; ++i) {
        // Read anew each time, because the Tab sent at the end of the previous turn moved the
        // focus and the next key has to go to the widget that has it now.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (auto* radio = qobject_cast<QRadioButton*>(focus)) {
            EXPECT_TRUE(radio->isChecked()) << "Tab stopped on the clear radio " << focus->objectName().toStdString();
        }
        reached.insert(focus->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (const std::string& id : wanted)
        EXPECT_TRUE(reached.count(id)) << "Tab never reached " << id;
}

class PageTabOrder : public testing::TestWithParam<TabCase> {};

TEST_P(PageTabOrder, StopsOnlyAtCheckedRadioButtons) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(Pages, PageTabOrder,
                         testing::Values(TabCase{"Gameplay", CheckTabStopsOnlyAtCheckedRadios<CGameplayPage>},
                                         TabCase{"Deathmatch", CheckTabStopsOnlyAtCheckedRadios<CDeathmatchPage>},
                                         TabCase{"Demo", CheckTabStopsOnlyAtCheckedRadios<CDemoPage>},
                                         TabCase{"System", CheckTabStopsOnlyAtCheckedRadios<CSystemPage>}),
                         [](const testing::TestParamInfo<TabCase>& info) { return info.param.name; });

// ------------------------------------------------------------- demo Browse

TEST(DemoWindow, BrowsePutsTheQuotedPathAndKeepsWhatWasTyped) {
    test::TempDir dir("demo");
    const std::string path = dir.path() + "/my demo.lmp";
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the dialog is answered with its path.
    std::ofstream(path) << "lmp";

    Shown<CDemoPage> shown;
    test::Type(shown.control<QLineEdit>(IDC_DEMO_FILE), "typed over");
    test::Type(shown.control<QLineEdit>(IDC_LOAD_SLOT), "2"); // not yet in the field
    std::string title;
    // The answer has to be prepared before the click, because the dialog opens while the click is
    // being handled and the test gets no turn until it has closed.
    test::AnswerNextOpenDialog(path, &title);
    test::Click(shown.control<QAbstractButton>(IDC_BROWSE_DEMO));

    EXPECT_EQ(title, "Select a Demo");
    // The file name contains a space, so the quotes are what keep the path a single argument on
    // the command line.
    const std::string quoted = "\"" + path + "\"";
    EXPECT_EQ(shown.page().m_strDemoFile.str(), quoted);
    // The slot was only typed, so it is in the field because Browse reads all the controls before
    // it sets the file. Writing the fields back without that read would wipe the typed slot from
    // its box.
    EXPECT_EQ(shown.page().m_strLoadSlot.str(), "2");
    EXPECT_EQ(shown.control<QLineEdit>(IDC_DEMO_FILE)->text().toStdString(), quoted);
}

TEST(DemoWindow, CancelledBrowseChangesNothing) {
    Shown<CDemoPage> shown;
    test::Type(shown.control<QLineEdit>(IDC_DEMO_FILE), "typed");
    // An empty path stands for a cancelled dialog.
    test::AnswerNextOpenDialog("");
    test::Click(shown.control<QAbstractButton>(IDC_BROWSE_DEMO));

    // The field is still empty while the box keeps its text, so a cancel moves data in neither
    // direction: reading the controls would have put "typed" in the field, and writing the fields
    // back would have cleared the box.
    EXPECT_EQ(shown.page().m_strDemoFile.str(), "");
    EXPECT_EQ(shown.control<QLineEdit>(IDC_DEMO_FILE)->text().toStdString(), "typed");
}

} // namespace
