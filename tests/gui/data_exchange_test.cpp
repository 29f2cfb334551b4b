// Data exchange between a dialog's fields and its controls: text, numbers,
// check boxes and radio groups, in both directions, through real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "gui/dialog.h"
#include "res/templates.h"
#include "support/case_names.h"
#include "support/window_helpers.h"

namespace {

using namespace res;

constexpr Style kChild = WS_CHILD | WS_VISIBLE;
constexpr Style kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// The ids only name controls. A radio group is bounded by template order and WS_GROUP, so kFrame
// and kBetween lie inside group A both by id and by place. kAfter is exchanged after the two
// number edits, which makes it the field that shows whether an exchange stopped early.
enum : int {
    kText = 300,
    kInt = 301,
    kLong = 302,
    kCheck = 303,
    kAfter = 304,
    kA0 = 310,
    kA1 = 311,
    kFrame = 312,
    kBetween = 313,
    kA2 = 314,
    kB0 = 320,
    kB1 = 321,
};

// Group A runs from 310 to the WS_GROUP label: three radio buttons, with a
// group box and a check box among them that do not count.
constexpr ControlTemplate kControls[] = {
    {kText, ControlKind::Edit, "", 5, 5, 80, 12, kEdit | WS_GROUP},
    {kInt, ControlKind::Edit, "", 5, 20, 80, 12, kEdit},
    {kLong, ControlKind::Edit, "", 5, 35, 80, 12, kEdit},
    {kCheck, ControlKind::CheckBox, "Check", 5, 50, 80, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {kAfter, ControlKind::Edit, "", 5, 62, 80, 12, kEdit},
    {kA0, ControlKind::RadioButton, "A0", 100, 5, 50, 10, kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
    {kA1, ControlKind::RadioButton, "A1", 100, 17, 50, 10, kChild | BS_AUTORADIOBUTTON},
    {kFrame, ControlKind::GroupBox, "Frame", 95, 29, 70, 30, kChild | BS_GROUPBOX},
    {kBetween, ControlKind::CheckBox, "Between", 100, 39, 50, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {kA2, ControlKind::RadioButton, "A2", 100, 62, 50, 10, kChild | BS_AUTORADIOBUTTON},
    {IDC_STATIC, ControlKind::Static, "B:", 100, 76, 20, 8, kChild | WS_GROUP},
    {kB0, ControlKind::RadioButton, "B0", 100, 86, 50, 10, kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
    {kB1, ControlKind::RadioButton, "B1", 100, 98, 50, 10, kChild | BS_AUTORADIOBUTTON},
    {IDOK, ControlKind::PushButton, "OK", 5, 95, 40, 14, kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

// The template has no WS_VISIBLE, so the fixture shows the dialog itself before a test clicks or
// types in it.
constexpr DialogTemplate kTemplate = {
    9300, "Fields", 0, 0, 170, 115, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, "MS Sans Serif", 8, 0, kControls,
};

// Copies into a std::string so that an expectation compares characters and prints both sides when
// it fails.
std::string Text(const CString& s) { return s.c_str(); }

// Answers a message box that the step under test brings up; unlike a helper
// armed for one box that must come, it ends with the test when none came.
class BoxAnswerer {
public:
    // Must be constructed before the call that may bring up the box. That call blocks in the box's
    // own event loop, and this timer's ticks are what run inside it. The handler captures this, so
    // the object has to stay where it was made; the connection ends with m_poll.
    BoxAnswerer() {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // The cast gives null both when nothing is modal and when the modal widget is no
            // message box. In either case, and while the box is not yet on screen, the poll simply
            // goes on to the next tick.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // One box is answered per object: with the poll stopped, a second box would wait for
            // someone else to close it.
            m_poll.stop();
            seen = true;
            // Icon and text are copied before the click, because the click ends the box and the
            // caller may then destroy it.
            warning = box->icon() == QMessageBox::Warning;
            text = box->text().toStdString();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        m_poll.start(10);
    }
    // Read these once the blocking call has returned. If no box came, seen stays false and the
    // other two keep their defaults.
    bool seen = false;
    bool warning = false;
    std::string text;

private:
    QTimer m_poll;
};

// A click on the box or circle of a check box or radio button.
void ClickBox(QWidget* button) {
    // A failed assertion here leaves only this helper. The calling test runs on, with the failure
    // recorded.
    ASSERT_NE(button, nullptr);
    // Five pixels from the left edge at half height lands on the indicator, so the click does not
    // depend on the caption's length.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

class FieldsDialog : public CDialog {
public:
    FieldsDialog() : CDialog(kTemplate) {}
    // One list serves both directions: UpdateData(FALSE) carries fields to controls,
    // UpdateData(TRUE) carries them back. The order matters to RefusedNumberTest, which expects
    // kText to be taken before a bad number and kAfter not to be reached. DDX_Radio is given only
    // the first button of a group.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kText, m_strText);
        DDX_Text(pDX, kInt, m_nInt);
        DDX_Text(pDX, kLong, m_lLong);
        DDX_Check(pDX, kCheck, m_bCheck);
        DDX_Text(pDX, kAfter, m_strAfter);
        DDX_Check(pDX, kBetween, m_bBetween);
        DDX_Radio(pDX, kA0, m_nA);
        DDX_Radio(pDX, kB0, m_nB);
    }

    CString m_strText;
    // These zeros have to be in the number edits once the dialog is created. Several tests take
    // data without loading first, and an empty number edit is refused.
    int m_nInt = 0;
    long m_lLong = 0;
    int m_bCheck = 0;
    CString m_strAfter;
    int m_bBetween = 0;
    // -1 stands for no button checked; otherwise the value is the zero-based place among the
    // group's radio buttons.
    int m_nA = -1;
    int m_nB = -1;
};

class ExchangeTest : public ::testing::Test {
protected:
    // Each test gets a new dialog. If an assertion fails here, GoogleTest skips the test body but
    // still calls TearDown.
    void SetUp() override {
        ASSERT_TRUE(m_dlg.Create(nullptr));
        ASSERT_TRUE(test::ShowActive(m_dlg));
    }
    void TearDown() override { m_dlg.DestroyWindow(); }

    QWidget* window() { return test::WidgetOf(m_dlg); }
    QLineEdit* edit(int id) { return test::ControlAs<QLineEdit>(window(), id); }
    QAbstractButton* button(int id) { return test::ControlAs<QAbstractButton>(window(), id); }
    // Gives the checked ids in the order they were passed, so expected lists must use that order.
    // An id with no button is left out rather than dereferenced.
    std::vector<int> Checked(std::initializer_list<int> ids) {
        std::vector<int> on;
        for (int id : ids)
            if (button(id) && button(id)->isChecked())
                on.push_back(id);
        return on;
    }

    FieldsDialog m_dlg;
};

// ------------------------------------------------------------------ text

TEST_F(ExchangeTest, TextGoesBothWaysUnchanged) {
    // Outer blanks, a backslash, quotes and non-ASCII letters are all here because trimming,
    // escaping or a wrong encoding would each change this text. The narrow strings on both sides
    // are UTF-8.
    m_dlg.m_strText = "  C:\\Games\\\"quoted\" Ünïcödé  ";
    m_dlg.m_strAfter = "";
    EXPECT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ(edit(kText)->text(), QString::fromUtf8("  C:\\Games\\\"quoted\" Ünïcödé  "));
    EXPECT_EQ(edit(kAfter)->text(), "");

    test::Type(edit(kText), QString::fromUtf8("typed ëngine"));
    test::Type(edit(kAfter), "  two  words ");
    EXPECT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(Text(m_dlg.m_strText), "typed ëngine");
    EXPECT_EQ(Text(m_dlg.m_strAfter), "  two  words ");

    // An emptied edit must overwrite the field; if empty text were skipped, "typed ëngine" would
    // remain.
    test::Type(edit(kText), "");
    EXPECT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(Text(m_dlg.m_strText), "");
}

TEST_F(ExchangeTest, LoadingFieldsRaisesNoChangeSignals) {
    int changes = 0;
    for (int id : {kText, kInt, kLong, kAfter})
        QObject::connect(edit(id), &QLineEdit::textChanged, [&changes] { ++changes; });
    // toggled also fires when a button is unchecked, so clearing a radio button or a check box
    // would be counted too.
    for (int id : {kCheck, kBetween, kA0, kA1, kA2, kB0, kB1})
        QObject::connect(button(id), &QAbstractButton::toggled, [&changes] { ++changes; });

    // Every value differs from the field's initial one, so each control really changes and would
    // signal if signals were let through.
    m_dlg.m_strText = "new";
    m_dlg.m_nInt = 5;
    m_dlg.m_lLong = -6;
    m_dlg.m_bCheck = 1;
    m_dlg.m_strAfter = "after";
    m_dlg.m_bBetween = 1;
    m_dlg.m_nA = 2;
    m_dlg.m_nB = 1;
    EXPECT_TRUE(m_dlg.UpdateData(FALSE));
    // The second load covers the way back: group A moves from A2 to A0, group B goes from B1 to
    // none, and the check box is cleared.
    m_dlg.m_nA = 0;
    m_dlg.m_nB = -1;
    m_dlg.m_bCheck = 0;
    EXPECT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(edit(kText)->text(), "new"); // the fields did arrive
    // With braces, std::vector<int>{kA0} is a list holding the single id 310, not 310 elements.
    EXPECT_EQ(Checked({kA0, kA1, kA2}), std::vector<int>{kA0});

    // What the user does is heard.
    test::Type(edit(kText), "x");
    ClickBox(button(kCheck));
    // A lower bound, because replacing the text may signal more than once; the click adds one
    // toggle.
    EXPECT_GE(changes, 2);
}

// ------------------------------------------------------------- check boxes

TEST_F(ExchangeTest, CheckBoxGoesBothWays) {
    m_dlg.m_bCheck = 1;
    m_dlg.m_bBetween = 0;
    EXPECT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_TRUE(button(kCheck)->isChecked());
    EXPECT_FALSE(button(kBetween)->isChecked());

    // Each click flips what was loaded, 1 to 0 and 0 to 1, so neither result can be a value left
    // over from before.
    ClickBox(button(kCheck));
    ClickBox(button(kBetween));
    EXPECT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(m_dlg.m_bCheck, 0);
    EXPECT_EQ(m_dlg.m_bBetween, 1);
    // The check box inside the radio group is no radio button of it.
    EXPECT_EQ(m_dlg.m_nA, -1);
}

// -------------------------------------------------------------- radio groups

struct RadioCase {
    int clicked; // 0: none
    // The expected result in RadioTakeTest, but the value loaded in RadioShowTest. There clicked
    // names the button that should then be checked, with 0 for none.
    int index;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RadioCase.
void PrintTo(const RadioCase& c, std::ostream* os) { *os << "clicked " << c.clicked << " -> " << c.index; }

class RadioTakeTest : public ExchangeTest, public ::testing::WithParamInterface<RadioCase> {};

// A2 shows the rule: it is the fifth control from A0 and its id is 4 higher, yet its index is 2,
// since the group box and the check box between them are passed over.
TEST_P(RadioTakeTest, IndexCountsOnlyTheRadioButtonsOfTheGroup) {
    if (GetParam().clicked)
        ClickBox(button(GetParam().clicked));
    EXPECT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(m_dlg.m_nA, GetParam().index);
    EXPECT_EQ(m_dlg.m_nB, -1); // the other group is not touched
}

INSTANTIATE_TEST_SUITE_P(Clicks, RadioTakeTest,
                         ::testing::Values(RadioCase{0, -1}, RadioCase{kA0, 0}, RadioCase{kA1, 1}, RadioCase{kA2, 2}),
                         test::PrintedName());

class RadioShowTest : public ExchangeTest, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(RadioShowTest, ShowsExactlyTheButtonOfTheIndex) {
    // Start from another button checked by the user.
    ClickBox(button(kA1));
    ClickBox(button(kB1));
    m_dlg.m_nA = GetParam().index;
    m_dlg.m_nB = 0;
    EXPECT_TRUE(m_dlg.UpdateData(FALSE));
    // For -1 and 3 the list is empty, so loading has to clear the A1 clicked above. Qt ignores
    // setChecked(false) on the checked button of an exclusive group, so clearing one takes more
    // than that call.
    const std::vector<int> expected = GetParam().clicked ? std::vector<int>{GetParam().clicked} : std::vector<int>{};
    EXPECT_EQ(Checked({kA0, kA1, kA2}), expected);
    EXPECT_EQ(Checked({kB0, kB1}), std::vector<int>{kB0});
    EXPECT_FALSE(button(kBetween)->isChecked());
    // What is shown is what is taken back; an index past the group shows none.
    EXPECT_TRUE(m_dlg.UpdateData(TRUE));
    // Index 3 is past A2, so nothing is checked and the field comes back as -1, not as 3.
    EXPECT_EQ(m_dlg.m_nA, GetParam().clicked ? GetParam().index : -1);
}

INSTANTIATE_TEST_SUITE_P(Indices, RadioShowTest,
                         ::testing::Values(RadioCase{0, -1}, RadioCase{kA0, 0}, RadioCase{kA1, 1}, RadioCase{kA2, 2},
                                           RadioCase{0, 3}),
                         test::PrintedName());

// Showing no button must not cost the group its exclusivity: after A0 and then A2 are clicked,
// only A2 may remain.
TEST_F(ExchangeTest, AGroupShownWithNoneCheckedStaysExclusive) {
    m_dlg.m_nA = -1;
    EXPECT_TRUE(m_dlg.UpdateData(FALSE));
    ClickBox(button(kA0));
    ClickBox(button(kA2));
    EXPECT_EQ(Checked({kA0, kA1, kA2}), std::vector<int>{kA2});
    // Clicking a checked auto radio button leaves it checked.
    ClickBox(button(kA2));
    EXPECT_EQ(Checked({kA0, kA1, kA2}), std::vector<int>{kA2});
    // Another group is independent.
    ClickBox(button(kB0));
    EXPECT_EQ(Checked({kA0, kA1, kA2}), std::vector<int>{kA2});
    EXPECT_EQ(Checked({kB0, kB1}), std::vector<int>{kB0});
    EXPECT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(m_dlg.m_nA, 2);
    EXPECT_EQ(m_dlg.m_nB, 0);
}

// The platform's button takes a click anywhere in its rectangle, also right
// of a short caption.
class ClickAreaTest : public ExchangeTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClickAreaTest, ClickRightOfTheCaptionTicksTheButton) {
    QAbstractButton* b = button(GetParam());
    ASSERT_NE(b, nullptr);
    // Makes sure the click below really misses the caption, allowing 30 pixels for the indicator
    // and gap. At a width of 80 the caption must be under 46 pixels, and the click falls at x =
    // 77.
    ASSERT_LT(b->fontMetrics().horizontalAdvance(b->text()) + 30, b->width() - 4);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 3, b->height() / 2));
    EXPECT_TRUE(b->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClickAreaTest, ::testing::Values(kCheck, kA1),
                         [](const auto& info) { return info.param == kCheck ? "CheckBox" : "RadioButton"; });

// ------------------------------------------------------------------ numbers

TEST_F(ExchangeTest, NumbersAreShownInDecimal) {
    m_dlg.m_nInt = -42;
    // The largest 32-bit value, which must appear with no digit grouping.
    m_dlg.m_lLong = 2147483647L;
    EXPECT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ(edit(kInt)->text(), "-42");
    EXPECT_EQ(edit(kLong)->text(), "2147483647");
}

struct NumberCase {
    int id; // kInt or kLong
    const char* text;
    // Wide enough to compare with either field type. Refused cases carry an unused 0.
    long long value; // for accepted texts
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    std::string text = c.text;
    // Searching again from the same place cannot loop forever, since the two characters put there,
    // a backslash and a t, contain no tab.
    for (std::size_t at = text.find('\t'); at != std::string::npos; at = text.find('\t', at))
        text.replace(at, 1, "\\t");
    *os << (c.id == kInt ? "int" : "long") << " \"" << text << "\"";
}

// The text as typed (its tabs as tabs, not as the "\t" printed above).
std::string NumberName(const ::testing::TestParamInfo<NumberCase>& info) {
    // The int or long prefix keeps names apart where both types use the same text, such as " -42
    // "; GoogleTest needs them unique within a suite.
    return test::CaseName(std::string(info.param.id == kInt ? "int" : "long") + " \"" + info.param.text + "\"");
}

class AcceptedNumberTest : public ExchangeTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(AcceptedNumberTest, IsTaken) {
    // Only this edit is set; the other number edit must already hold a valid number, or the whole
    // exchange would fail.
    edit(GetParam().id)->setText(GetParam().text);
    EXPECT_TRUE(m_dlg.UpdateData(TRUE));
    if (GetParam().id == kInt)
        EXPECT_EQ(m_dlg.m_nInt, GetParam().value);
    else
        EXPECT_EQ(m_dlg.m_lLong, GetParam().value);
}

// Blanks and tabs around the number, a plus sign and leading zeros are accepted, as are both ends
// of the 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    Texts, AcceptedNumberTest,
    ::testing::Values(NumberCase{kInt, " -42 ", -42}, NumberCase{kInt, "+7", 7}, NumberCase{kInt, "007", 7},
                      NumberCase{kInt, "\t12\t", 12}, NumberCase{kInt, "2147483647", 2147483647LL},
                      NumberCase{kInt, "-2147483648", -2147483648LL}, NumberCase{kLong, " -42 ", -42},
                      NumberCase{kLong, "2147483647", 2147483647LL}, NumberCase{kLong, "-2147483648", -2147483648LL}),
    NumberName);

class RefusedNumberTest : public ExchangeTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(RefusedNumberTest, WarnsPutsTheFocusThereAndKeepsTheField) {
    // 11 and 22 match neither the valid texts 5 and 6 nor any case's text, so a kept field can be
    // told from a taken one.
    m_dlg.m_nInt = 11;
    m_dlg.m_lLong = 22;
    m_dlg.m_strAfter = "kept";
    m_dlg.m_strText = "old";
    EXPECT_TRUE(m_dlg.UpdateData(FALSE));
    edit(kText)->setText("earlier");
    edit(kInt)->setText(GetParam().id == kInt ? GetParam().text : "5");
    edit(kLong)->setText(GetParam().id == kLong ? GetParam().text : "6");
    edit(kAfter)->setText("later");
    // Focus starts on another edit, so finding it on the refused one proves that the refusal moved
    // it.
    edit(kText)->setFocus();

    // Armed before UpdateData, which does not return until the warning is closed.
    BoxAnswerer seen;
    EXPECT_FALSE(m_dlg.UpdateData(TRUE));
    EXPECT_TRUE(seen.seen);
    EXPECT_TRUE(seen.warning);
    EXPECT_FALSE(seen.text.empty());

    QLineEdit* bad = edit(GetParam().id);
    // Asks for the window's own focus widget, which Qt remembers even while the window is not the
    // active one after the box closes.
    EXPECT_EQ(window()->focusWidget(), bad);
    EXPECT_EQ(bad->selectedText(), bad->text());
    EXPECT_EQ(bad->text(), GetParam().text); // the text is left for the user to mend
    // When the long is the bad one, the int edit's "5" has already been taken. m_lLong stays 22
    // either way: its own text is refused, or the exchange stops at the int before reaching its
    // "6".
    EXPECT_EQ(m_dlg.m_nInt, GetParam().id == kInt ? 11 : 5);
    EXPECT_EQ(m_dlg.m_lLong, 22);
    // The exchange stops at the refused edit: earlier fields are taken, later ones not.
    EXPECT_EQ(Text(m_dlg.m_strText), "earlier");
    EXPECT_EQ(Text(m_dlg.m_strAfter), "kept");
}

// Texts such as "12a", "1.5" and "1 2" begin with a valid number, so taking just the leading
// digits would fail here. 2147483648 and -2147483649 lie one step outside the range.
INSTANTIATE_TEST_SUITE_P(Texts, RefusedNumberTest,
                         ::testing::Values(NumberCase{kInt, "12a", 0}, NumberCase{kInt, "", 0},
                                           NumberCase{kInt, "   ", 0}, NumberCase{kInt, "1.5", 0},
                                           NumberCase{kInt, "-", 0}, NumberCase{kInt, "1 2", 0},
                                           NumberCase{kInt, "0x10", 0}, NumberCase{kInt, "2147483648", 0},
                                           NumberCase{kInt, "-2147483649", 0},
                                           NumberCase{kInt, "99999999999999999999", 0}, NumberCase{kLong, "seed", 0},
                                           NumberCase{kLong, "", 0}, NumberCase{kLong, "99999999999999999999", 0}),
                         NumberName);

// The fields of type long hold the platform's 32-bit long, also where the
// compiler's long is wider.
INSTANTIATE_TEST_SUITE_P(LongIsThirtyTwoBits, RefusedNumberTest,
                         ::testing::Values(NumberCase{kLong, "2147483648", 0}, NumberCase{kLong, "-2147483649", 0}),
                         NumberName);

} // namespace
