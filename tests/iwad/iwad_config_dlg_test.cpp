// "Configure IWADs" on its own: template 135 as the window shows it (caption
// without a close box, OK focused, tab order), and its five edits bound each
// to its own field, taken only when OK ends it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <ostream>
#include <vector>

#include "iwad/iwad_config_dlg.h"
#include "res/ids.h"
#include "res/iwad_dialog.h"
#include "res/templates.h"
#include "support/window_helpers.h"

namespace {

using namespace res::iwad_config;

// Ties an edit's control id to the CString member it is bound to. The tests loop over kBindings
// and reach the field through `dlg.*b.field`, so a field without a row there goes unchecked by
// those loops.
struct Binding {
    int edit;
    CString CIwadConfigDlg::*field;
};

constexpr Binding kBindings[] = {
    {IDC_DOOM, &CIwadConfigDlg::m_strDoom},
    {IDC_DOOM2, &CIwadConfigDlg::m_strDoom2},
    {IDC_FINAL_DOOM1, &CIwadConfigDlg::m_strFinalDoom1},
    {IDC_FINAL_DOOM2, &CIwadConfigDlg::m_strFinalDoom2},
    {IDC_CUSTOM, &CIwadConfigDlg::m_strCustom},
};

QLineEdit* Edit(QWidget* window, int id) { return test::ControlAs<QLineEdit>(window, id); }

// A control carries its template id as decimal text in objectName. The result is 0 when nothing
// has the focus, and also when the focused widget's name is not a number.
int FocusedId() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toInt() : 0; }

TEST(IwadConfigDlg, ConstructedEmptyAndOnTemplate135) {
    CIwadConfigDlg dlg;
    for (const Binding& b : kBindings)
        EXPECT_TRUE((dlg.*b.field).IsEmpty());
    ASSERT_NE(dlg.Template(), nullptr);
    EXPECT_EQ(dlg.Template()->id, res::IDD_IWAD_CONFIG);
    EXPECT_EQ(dlg.m_pParentWnd, nullptr);
}

TEST(IwadConfigDlg, WindowHasItsCaptionNoCloseBoxOkFocusedAndTheTemplateTabOrder) {
    CIwadConfigDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "Configure IWADs");
        EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint) << "no close box";
        EXPECT_FALSE(window->windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_EQ(FocusedId(), IDOK) << "OK has the focus when the dialog opens";
        EXPECT_TRUE(test::Control(window, IDOK)->property("default").toBool());
        std::vector<int> order;
        // Seven presses for seven stops: starting on OK, the first Tab wraps round to Cancel, the
        // next five visit the edits and the last comes back to OK. An extra stop would shift the
        // list, and a missing one would bring OK in early.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.push_back(FocusedId());
        }
        EXPECT_EQ(order, (std::vector<int>{IDCANCEL, IDC_DOOM, IDC_DOOM2, IDC_FINAL_DOOM1, IDC_FINAL_DOOM2, IDC_CUSTOM,
                                           IDOK}));
        // The labels, in template order after the controls they name.
        QStringList labels;
        // The list follows the order of the window's children, so the comparison checks the
        // labels' order as well as their wording.
        for (QLabel* label : window->findChildren<QLabel*>())
            labels << label->text();
        EXPECT_EQ(
            labels,
            (QStringList{"DOOM IWAD:", "DOOM II IWAD:", "Final DOOM IWAD 1:", "Final DOOM IWAD 2:", "Custom IWAD:"}));
        test::Click(test::Control(window, IDCANCEL));
    });
}

// The first exchange shows each field in its own edit; OK takes each edit
// back into its own field.
TEST(IwadConfigDlg, EachFieldInItsOwnEditBothWays) {
    CIwadConfigDlg dlg;
    // The control id is part of the text, so two fields swapped between their edits show up as a
    // mismatch.
    for (const Binding& b : kBindings)
        dlg.*b.field = CString("shown " + std::to_string(b.edit));
    const long result = test::RunModal(dlg, [&](QWidget* window) {
        for (const Binding& b : kBindings) {
            EXPECT_EQ(Edit(window, b.edit)->text().toStdString(), "shown " + std::to_string(b.edit));
            // Differs from the text shown before, so a field that OK failed to take back would
            // still read "shown" and fail below.
            test::Type(Edit(window, b.edit), QString("typed %1").arg(b.edit));
        }
        test::Click(test::Control(window, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    for (const Binding& b : kBindings)
        EXPECT_EQ((dlg.*b.field).str(), "typed " + std::to_string(b.edit)) << b.edit;
}

// One way to leave the dialog. The member is a plain function pointer, so the lambdas given for it
// must not capture anything.
struct LeaveCase {
    const char* name;
    void (*leave)(QWidget* window);
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class IwadConfigLeave : public testing::TestWithParam<LeaveCase> {};

TEST_P(IwadConfigLeave, EndsWithCancelAndTakesNothing) {
    CIwadConfigDlg dlg;
    // Set before the dialog opens and then overtyped in the edit, so only an exchange on the way
    // out could change it.
    dlg.m_strDoom = "kept";
    const long result = test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_DOOM), "typed");
        GetParam().leave(window);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_strDoom, "kept");
}

// The lambda at the end turns each case's name into part of the test's name, so names must be
// unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Ways, IwadConfigLeave,
    testing::Values(LeaveCase{"CancelButton", [](QWidget* w) { test::Click(test::Control(w, IDCANCEL)); }},
                    LeaveCase{"EscapeInAnEdit",
                              [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

} // namespace
