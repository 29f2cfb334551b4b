// The level generator's options as assistive tools read them: the game
// buttons are radio buttons of the "Game Mode" group.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QRadioButton>

#include "res/slige_dialogs.h"
#include "slige/slige_dlg.h"
#include "support/window_helpers.h"

namespace {

using namespace res::slige_dialog;

TEST(SligeDlgScreenReader, TheGameButtonsAreRadioButtonsOfTheGameModeGroup) {
    CSligeDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        for (const int id : {IDC_GAME_DOOM, IDC_GAME_DOOM2}) {
            auto* radio = test::ControlAs<QRadioButton>(window, id);
            ASSERT_NE(radio, nullptr);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(radio);
            EXPECT_EQ(iface->role(), QAccessible::RadioButton) << id;
            EXPECT_EQ(iface->text(QAccessible::Description), "Game Mode") << id;
            EXPECT_EQ(iface->state().checked, radio->isChecked()) << id;
        }
        EXPECT_EQ(QAccessible::queryAccessibleInterface(test::Control(window, IDC_NO_CUSTOM_GRAPHICS))
                      ->text(QAccessible::Description),
                  "")
            << "a check box below the group is no member of it";
        test::Click(test::Control(window, IDCANCEL));
    });
}

} // namespace
