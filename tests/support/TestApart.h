#pragma once
// A test of this very test program run in a process of its own: a disabled test, which only such a
// run starts, for what must happen in a process apart (its arguments, its end by a signal, what it
// leaves behind when it ends).
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kvo::test {

// Starts the test `suiteAndName` ("Suite.DISABLED_Name") with `arguments` after the test options
// and `environment` set for it alone; its process id, -1 when it could not start.
inline pid_t startTestApart(const std::string& suiteAndName,
                            const std::vector<std::pair<std::string, std::string>>& environment = {},
                            std::vector<std::string> arguments = {})
{
    arguments.insert(arguments.begin(), {"test", "--gtest_filter=" + suiteAndName, "--gtest_also_run_disabled_tests"});
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ);
    for (const auto& [name, value] : environment)
        unsetenv(name.c_str());
    return spawned == 0 ? pid : -1;
}

// Waits for a test started apart; after `bound` it is killed. The wait status (a kill by SIGKILL
// when it outlived the bound), -1 when there is nothing to wait for.
inline int waitTestApart(pid_t pid, std::chrono::milliseconds bound)
{
    if (pid <= 0)
        return -1;
    const auto until = std::chrono::steady_clock::now() + bound;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return status;
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() >= until) {
            kill(pid, SIGKILL);
            return waitpid(pid, &status, 0) == pid ? status : -1;
        }
        usleep(20000);
    }
}

// Runs the test apart (as startTestApart) and waits for it; the wait status, -1 when it could not start.
inline int runTestApart(const std::string& suiteAndName,
                        const std::vector<std::pair<std::string, std::string>>& environment = {},
                        std::vector<std::string> arguments = {})
{
    const pid_t pid = startTestApart(suiteAndName, environment, std::move(arguments));
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return status;
}

} // namespace kvo::test
