// One run of the stand-in program to its end, through os::ChildProcess.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/process.h"
#include "support/fake_log.h"

namespace test {

// Starts, waits, and hands back the one record the child left in `log`; a
// failed start or any other number of records fails the test.
inline FakeRun RunToEnd(const std::string& application, const std::vector<std::string>& arguments,
                        const std::string& directory, const std::string& log) {
    int error = -7;
    auto child = os::ChildProcess::Start(application, arguments, directory, &error);
    if (!child) {
        ADD_FAILURE() << "could not start " << application << ", error " << error;
        return {};
    }
    EXPECT_EQ(error, 0);
    child->Wait();
    const auto runs = ReadFakeLog(log);
    if (runs.size() != 1) {
        ADD_FAILURE() << runs.size() << " runs recorded";
        return {};
    }
    return runs.front();
}

} // namespace test
