#include <gtest/gtest.h>

#include "support/printed_params.h"
#include "support/program_folders.h"

int main(int argc, char** argv) {
    // Nothing a test does may reach the folders of the person running it.
    static test::ProgramFolders folders(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    test::CheckPrintedParams(argv[0]);
    return RUN_ALL_TESTS();
}
