/*
 * Starts the packer as a child process with its standard error tied to a pipe, reads that pipe to
 * its end, then collects the exit code. Reading comes before waiting, because a child blocked on a
 * full pipe would never exit.
 */
#include "support/pack.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace engine::testing {

PackResult PackAssets(const std::filesystem::path& sources, const std::filesystem::path& output) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {-1, "no pipe for the packer's errors"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    std::string program = STARSQUAD_PACKER;
    std::string from = sources.string();
    std::string to = output.string();
    std::vector<char*> argv = {program.data(), from.data(), to.data(), nullptr};
    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    // With the child started, the parent gives up its write end; a copy left open here would keep
    // read from ever reporting the end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);

    PackResult result{-1, {}};
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0) {
            result.errors.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(pipeEnds[0]);
    if (spawned != 0) {
        result.errors = "the packer " + program + " could not be started";
        return result;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A packer killed by a signal has no exit code, so the result keeps -1 beside whatever errors
    // were read.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace engine::testing
