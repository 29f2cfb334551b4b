// The templates and menus the program carries; FindDialog and FindMenu look
// them up here. Each lives in a file of its own.
#pragma once

#include "res/templates.h"

namespace res {

extern const DialogTemplate kAboutDialog;
extern const DialogTemplate kMainDialog;
extern const DialogTemplate kFilePage;
extern const DialogTemplate kSystemPage;
extern const DialogTemplate kGameplayPage;
extern const DialogTemplate kDeathmatchPage;
extern const DialogTemplate kDemoPage;
extern const DialogTemplate kIwadConfigDialog;
extern const DialogTemplate kSligeDialog;
extern const DialogTemplate kSligeConfigDialog;
extern const MenuTemplate kMainMenu;

} // namespace res
