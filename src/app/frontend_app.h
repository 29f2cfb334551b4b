// The application object: runs the main dialog and ends with it.
#pragma once

#include "gui/app.h"

class CFrontendApp : public CWinApp {
public:
    CFrontendApp() = default;
    BOOL InitInstance() override;
};
