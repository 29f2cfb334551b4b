// What start-up leaves for later or works out once must come out as if it
// were done every time: captions fitted before a page is first seen, base
// units of the font asked for, and edits reset by the data exchange.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "gui/dialog.h"
#include "gui/qt/state.h"
#include "res/templates.h"
#include "support/window_helpers.h"

namespace {

using namespace res;

constexpr Style kChild = WS_CHILD | WS_VISIBLE;

// Captions far wider than their controls, with free room to their right.
constexpr ControlTemplate kNarrow[] = {
    {800, ControlKind::CheckBox, "A check box caption far longer than its box", 5, 5, 30, 10,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {801, ControlKind::Static, "A label that does not fit on its line", 5, 20, 30, 8, kChild | SS_LEFT},
    {802, ControlKind::RadioButton, "A radio button caption far too long", 5, 35, 30, 10,
     kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
    {803, ControlKind::Edit, "", 5, 50, 60, 12, kChild | WS_BORDER | WS_TABSTOP},
    {804, ControlKind::Edit, "", 5, 65, 60, 12, kChild | WS_BORDER | WS_TABSTOP},
};

constexpr DialogTemplate kNarrowDialog = {
    9700, "Narrow", 0, 0, 240, 90, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, "MS Sans Serif", 8, 0, kNarrow,
};
// The same controls on a page created hidden, as the option pages are.
constexpr DialogTemplate kNarrowPage = {
    9701, nullptr, 0, 0, 240, 90, WS_CHILD | DS_CONTROL | DS_SETFONT, 0, "MS Sans Serif", 8, 0, kNarrow,
};
constexpr DialogTemplate kHost = {
    9702, "Host", 0, 0, 260, 110, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, "MS Sans Serif", 8, 0, {},
};

constexpr int kFitted[] = {800, 801, 802};

int TemplateWidth(int id, const gui::BaseUnits& units) {
    for (const ControlTemplate& c : kNarrow)
        if (c.id == id)
            return gui::DluToPixelsX(c.x + c.cx, units) - gui::DluToPixelsX(c.x, units);
    return -1;
}

TEST(CaptionFit, AVisibleDialogHasItsCaptionsFittedAsSoonAsItIsMade) {
    CDialog dlg(kNarrowDialog);
    ASSERT_TRUE(dlg.Create(nullptr));
    const gui::BaseUnits units = dlg.State()->units;
    for (int id : kFitted)
        EXPECT_GT(test::Control(test::WidgetOf(dlg), id)->width(), TemplateWidth(id, units)) << id;
    dlg.DestroyWindow();
}

TEST(CaptionFit, AHiddenPageShowsItsCaptionsAsWideAsAVisibleDialogDoes) {
    CDialog shown(kNarrowDialog);
    ASSERT_TRUE(shown.Create(nullptr));
    CDialog host(kHost);
    ASSERT_TRUE(host.Create(nullptr));
    ASSERT_TRUE(test::ShowActive(host));
    CDialog page(kNarrowPage, &host);
    ASSERT_TRUE(page.Create(&host));
    QWidget* pageWidget = test::WidgetOf(page);
    EXPECT_FALSE(pageWidget->isVisible());

    page.ShowWindow(SW_SHOW);
    ASSERT_TRUE(pageWidget->isVisible());
    for (int id : kFitted) {
        const int expected = test::Control(test::WidgetOf(shown), id)->width();
        EXPECT_EQ(test::Control(pageWidget, id)->width(), expected) << id;
        EXPECT_GT(expected, TemplateWidth(id, page.State()->units)) << id;
    }
    // Shown once more, nothing is fitted twice.
    page.ShowWindow(SW_HIDE);
    page.ShowWindow(SW_SHOW);
    for (int id : kFitted)
        EXPECT_EQ(test::Control(pageWidget, id)->width(), test::Control(test::WidgetOf(shown), id)->width()) << id;
    page.DestroyWindow();
    host.DestroyWindow();
    shown.DestroyWindow();
}

TEST(CaptionFit, AHiddenPageNeverShownGoesWithoutTrouble) {
    CDialog host(kHost);
    ASSERT_TRUE(host.Create(nullptr));
    {
        CDialog page(kNarrowPage, &host);
        ASSERT_TRUE(page.Create(&host));
    }
    host.DestroyWindow();
}

gui::BaseUnits Measured(const QFont& font) {
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return gui::BaseUnits{gui::AverageCharWidth(advance), metrics.height()};
}

// The units are worked out once per font: each font still gets its own.
TEST(BaseUnits, EachFontGetsItsOwnUnitsWhicheverWasAskedFirst) {
    const DialogTemplate small = {9710, "Small", 0, 0, 60, 30, WS_POPUP | DS_SETFONT, 0, "MS Sans Serif", 8, 0, {}};
    const DialogTemplate large = {9711, "Large", 0, 0, 60, 30, WS_POPUP | DS_SETFONT, 0, "MS Sans Serif", 16, 0, {}};
    for (int round = 0; round < 2; ++round) {
        for (const DialogTemplate* tpl : {&small, &large}) {
            const QFont font = gui::DialogFont(*tpl);
            const gui::BaseUnits units = gui::MeasureBaseUnits(font);
            const gui::BaseUnits expected = Measured(font);
            EXPECT_EQ(units.cx, expected.cx) << tpl->pointSize << " points, round " << round;
            EXPECT_EQ(units.cy, expected.cy) << tpl->pointSize << " points, round " << round;
        }
    }
    EXPECT_LT(gui::MeasureBaseUnits(gui::DialogFont(small)).cy, gui::MeasureBaseUnits(gui::DialogFont(large)).cy);
}

// Setting an edit's text resets it (no undo, not modified, cursor at the
// start) even when the text is the one it already shows.
TEST(EditText, SettingTheTextItShowsAfterTypingStillResetsTheEdit) {
    CDialog dlg(kNarrowDialog);
    ASSERT_TRUE(dlg.Create(nullptr));
    ASSERT_TRUE(test::ShowActive(dlg));
    auto* edit = test::ControlAs<QLineEdit>(test::WidgetOf(dlg), 803);
    auto* other = test::ControlAs<QLineEdit>(test::WidgetOf(dlg), 804);
    // Typed with the cursor left at the end, then with the cursor moved.
    for (const bool moveCursor : {false, true}) {
        test::Type(edit, "abc");
        if (moveCursor)
            QTest::keyClick(edit, Qt::Key_Left);
        ASSERT_TRUE(edit->isUndoAvailable());
        ASSERT_TRUE(edit->isModified());
        other->setFocus(Qt::OtherFocusReason);
        ASSERT_FALSE(edit->hasFocus());

        dlg.SetDlgItemText(803, "abc");
        EXPECT_EQ(edit->text(), "abc");
        EXPECT_FALSE(edit->isUndoAvailable()) << moveCursor;
        EXPECT_FALSE(edit->isModified()) << moveCursor;
        EXPECT_EQ(edit->cursorPosition(), 0) << moveCursor;
    }
    dlg.SetDlgItemText(803, "");
    dlg.SetDlgItemText(803, "");
    EXPECT_EQ(edit->text(), "");
    EXPECT_FALSE(edit->isUndoAvailable());
    dlg.DestroyWindow();
}

// A long path set by the program shows from its start, as the platform's edit
// shows it: the folder, not the last characters of the file name.
TEST(EditText, ALongTextSetByTheProgramShowsItsStart) {
    CDialog dlg(kNarrowDialog);
    ASSERT_TRUE(dlg.Create(nullptr));
    ASSERT_TRUE(test::ShowActive(dlg));
    auto* edit = test::ControlAs<QLineEdit>(test::WidgetOf(dlg), 803);
    const std::string path = "/usr/share/games/doom/" + std::string(200, 'x') + "/freedoom2.wad";
    dlg.SetDlgItemText(803, path.c_str());
    EXPECT_EQ(edit->text().toStdString(), path);
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), edit->width() / 2)
        << "the start is in view";
    dlg.DestroyWindow();
}

} // namespace
