// What a test plays in place of the user of the headless backend.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CDialog;

namespace gui::none {

// A modal dialog has no user: after OnInitDialog the hook, when one is set,
// plays one (sets controls, sends commands); a dialog still open then gets
// IDCANCEL as from Escape, and one that refuses even that returns -1.
void SetModalHook(std::function<void(CDialog&)> hook);

// The texts of the message boxes shown, oldest first; each is answered OK
// at once.
std::vector<std::string>& MessageLog();

} // namespace gui::none
