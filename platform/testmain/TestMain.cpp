// The test executables' main: every case runs in a child forked from a process that has run no
// case, so each starts from the process's initial static state, as in a process of its own,
// without paying a sanitized shared library's start-up (tens of millions of relocations) per case.
//
// PARLORAMA_TEST_SHARD=i and PARLORAMA_TEST_SHARDS=n run every n-th case from the i-th, so ctest
// spreads one executable over several cores. A filter, a listing or a death test's re-run goes
// to the plain in-process run.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr auto kCaseTimeout = std::chrono::seconds(120);

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 0) {
        std::fprintf(stderr, "%s is not a count: %s\n", name, text);
        std::exit(2);
    }
    return value;
}

std::vector<std::string> SelectedCases(long shard, long shards) {
    std::vector<std::string> names;
    const bool withDisabled = GTEST_FLAG_GET(also_run_disabled_tests);
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    long index = 0;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            const std::string name = std::string(info.test_suite_name()) + "." + info.name();
            const bool disabled = std::strncmp(info.test_suite_name(), "DISABLED_", 9) == 0 ||
                                  std::strncmp(info.name(), "DISABLED_", 9) == 0;
            if (disabled && !withDisabled) continue;
            if (index++ % shards == shard) names.push_back(name);
        }
    }
    return names;
}

struct Outcome {
    bool passed = false;
    std::string output;
    std::string reason;
};

// Reads the child's output until it closes, the child ends or the time runs out.
Outcome RunInChild(const std::string& name) {
    int fds[2];
    if (pipe(fds) != 0) return {false, "", std::string("pipe: ") + std::strerror(errno)};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {false, "", std::string("fork: ") + std::strerror(errno)};
    }
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[1]);
        GTEST_FLAG_SET(filter, name);
        // exit, not _exit: the leak check and the static destructors run as at a process's end.
        std::exit(RUN_ALL_TESTS());
    }
    close(fds[1]);
    Outcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + kCaseTimeout;
    bool timedOut = false;
    char buffer[8192];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        outcome.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) outcome.reason = "timed out after " + std::to_string(kCaseTimeout.count()) + " s";
    else if (WIFSIGNALED(status)) outcome.reason = std::string("killed by signal ") + strsignal(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0) outcome.reason = "exit code " + std::to_string(WEXITSTATUS(status));
    else outcome.passed = true;
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const bool plain = GTEST_FLAG_GET(list_tests) || GTEST_FLAG_GET(filter) != "*" ||
                       !GTEST_FLAG_GET(internal_run_death_test).empty() || GTEST_FLAG_GET(repeat) != 1;
    if (plain) return RUN_ALL_TESTS();

    const long shards = EnvNumber("PARLORAMA_TEST_SHARDS", 1);
    const long shard = EnvNumber("PARLORAMA_TEST_SHARD", 0);
    if (shards < 1 || shard >= shards) {
        std::fprintf(stderr, "PARLORAMA_TEST_SHARD must be below PARLORAMA_TEST_SHARDS\n");
        return 2;
    }
    const std::vector<std::string> names = SelectedCases(shard, shards);
    std::vector<std::string> failed;
    for (const std::string& name : names) {
        const auto start = std::chrono::steady_clock::now();
        const Outcome outcome = RunInChild(name);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (outcome.passed) {
            std::printf("[       OK ] %s (%lld ms)\n", name.c_str(), static_cast<long long>(ms.count()));
        } else {
            std::fwrite(outcome.output.data(), 1, outcome.output.size(), stdout);
            std::printf("[  FAILED  ] %s: %s\n", name.c_str(), outcome.reason.c_str());
            failed.push_back(name);
        }
        std::fflush(stdout);
    }
    std::printf("[==========] every case ran in a child of its own\n");
    for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
    return failed.empty() ? 0 : 1;
}
