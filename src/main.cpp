#include <cstdio>

#include "app/frontend_app.h"
#include "app/options.h"

CFrontendApp theApp;

int main(int argc, char** argv) {
    // Before the windowing platform: --help and --version need no display.
    if (const auto status = app::AnswerInfoOption(argc, argv, stdout))
        return *status;
    return AfxWinMain(argc, argv);
}
