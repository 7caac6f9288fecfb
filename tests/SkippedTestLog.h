// The skipped-test log of the test programs: with TOVRAK_SKIPPED_TESTS naming a file, each test case that
// skips appends one line to it, "<Suite.Test><TAB><the reason's first line>". CTest counts a suite that ran
// as passed whatever its cases did, so `./dev test` reads this file after the run to say what was skipped.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace tovrak::test {

class SkippedTestLog final : public ::testing::EmptyTestEventListener {
public:
    // Adds the log to the test program's listeners when TOVRAK_SKIPPED_TESTS is set; call after
    // InitGoogleTest.
    static void InstallFromEnvironment() {
        const char* path = std::getenv("TOVRAK_SKIPPED_TESTS");
        if (path == nullptr || *path == '\0') return;
        ::testing::UnitTest::GetInstance()->listeners().Append(new SkippedTestLog(path));
    }

    void OnTestEnd(const ::testing::TestInfo& info) override {
        const ::testing::TestResult& result = *info.result();
        if (!result.Skipped()) return;
        std::string reason;
        for (int i = 0; i < result.total_part_count() && reason.empty(); ++i) {
            const ::testing::TestPartResult& part = result.GetTestPartResult(i);
            if (part.skipped()) reason = part.message();
        }
        reason = reason.substr(0, reason.find('\n'));
        for (char& ch : reason)
            if (ch == '\t') ch = ' ';
        if (reason.empty()) reason = "no reason given";
        const std::string line =
            std::string(info.test_suite_name()) + '.' + info.name() + '\t' + reason + '\n';
        // Every suite is a process of its own and ctest runs several at once: each line goes in one
        // appending write, so lines of different processes never interleave.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return;
        [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
        ::close(fd);
    }

private:
    explicit SkippedTestLog(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

}  // namespace tovrak::test
