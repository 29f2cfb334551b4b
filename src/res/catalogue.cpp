#include "res/catalogue.h"

namespace res {
namespace {

const DialogTemplate* const kDialogs[] = {
    &kAboutDialog,    &kMainDialog, &kFilePage,         &kSystemPage,  &kGameplayPage,
    &kDeathmatchPage, &kDemoPage,   &kIwadConfigDialog, &kSligeDialog, &kSligeConfigDialog,
};

const MenuTemplate* const kMenus[] = {
    &kMainMenu,
};

struct StringEntry {
    int id;
    const char* text;
};

// The key repeats the value of IDS_ABOUTBOX in ids.h as a plain number, so the two must be changed
// together.
constexpr StringEntry kStrings[] = {
    {101, "&About Corvane Frontend..."},
};

} // namespace

std::span<const DialogTemplate* const> Dialogs() { return kDialogs; }

const DialogTemplate* FindDialog(int id) {
    for (const DialogTemplate* dialog : Dialogs())
        if (dialog->id == id)
            return dialog;
    return nullptr;
}

const MenuTemplate* FindMenu(int id) {
    for (const MenuTemplate* menu : kMenus)
        if (menu->id == id)
            return menu;
    return nullptr;
}

const char* FindString(int id) {
    for (const StringEntry& entry : kStrings)
        if (entry.id == id)
            return entry.text;
    return nullptr;
}

} // namespace res
