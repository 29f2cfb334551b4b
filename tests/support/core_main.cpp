#include <gtest/gtest.h>

#include "support/program_folders.h"

int main(int argc, char** argv) {
    // Nothing a test does may reach the folders of the person running it.
    static test::ProgramFolders folders(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
