/*
 * Checks the routines that end the process with an error message by running them in a forked child
 * whose standard error goes into a pipe. in_child hands back the text and the exit code, which the
 * tests compare with the exact bytes expected. error_text returns normally and is called directly.
 */
#include "sysutil/fatalerr.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// An exit_code of -1 means that the pipe could not be made or that the child did not exit
// normally.
struct outcome {
    int exit_code;
    std::string err;
};

// Runs fn in a child process and collects its standard error and exit code.
outcome in_child(const std::function<void()> &fn)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {-1, {}};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 2);
        close(fds[0]);
        fn();
        // Reached when fn returns; 99 tells that apart from the expected 1, and _exit skips the
        // exit routines inherited from the test program.
        _exit(99);
    }
    // While the parent holds a write end too, read would never report the end of the data.
    close(fds[1]);
    std::string err;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        err.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after reading, since a child blocked on a full pipe would never end.
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(FatalError, WritesNewlineBellTextAndExitsWithOne)
{
    // The exit routine's text must come last, which shows that the message is out before exit runs
    // it. The %s must survive unchanged, so the message cannot be used as a format.
    outcome o = in_child([] {
        std::atexit([] { std::fputs("[exit routine]", stderr); });
        fatal_error("Malformed game path. 100%s");
    });
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_EQ(o.err, "\n\aMalformed game path. 100%s\n[exit routine]");
}

TEST(FatalError, PerrorNamesTheFileAndTheSystemText)
{
    outcome missing = in_child([] {
        if (!std::fopen("/nonexistent/GAME_1/SOLDIER.DAT", "rb"))
            fatal_perror("/nonexistent/GAME_1/SOLDIER.DAT");
    });
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.err, "\n\a/nonexistent/GAME_1/SOLDIER.DAT: No such file or directory\n");

    outcome format = in_child([] {
        errno = invalid_format_error;
        fatal_perror("GAME_1/SOLDIER.DAT");
    });
    EXPECT_EQ(format.exit_code, 1);
    EXPECT_EQ(format.err, "\n\aGAME_1/SOLDIER.DAT: Invalid format\n");
}

TEST(FatalError, ControlCharactersOfANameShowAsStandIns)
{
    // In UTF-8 the escape shows as a left arrow, the bell as a bullet and U+009B as a question
    // mark, while the accented letter stays. In the C locale the escape becomes a less-than sign.
    struct name_case {
        const char *lang;
        const char *name;
        const char *shown;
    };
    const name_case cases[] = {
        {"en_US.UTF-8", "G\x1B]2;owned\aX", "G\xE2\x86\x90]2;owned\xE2\x80\xA2X"},
        {"en_US.UTF-8",
         "G\x1B[2J\xC2\x9B"
         "2J\xC3\xA9",
         "G\xE2\x86\x90[2J?2J\xC3\xA9"},
        {"C",
         "G\x1B[2J\x9B"
         "2J\r",
         "G<[2J?2J?"},
    };
    for (const name_case &c : cases) {
        outcome o = in_child([&c] {
            setenv("LC_ALL", c.lang, 1);
            errno = ENOENT;
            fatal_perror(c.name);
        });
        EXPECT_EQ(o.err, std::string("\n\a") + c.shown + ": No such file or directory\n") << c.lang;
    }
}

TEST(FatalError, ErrorTexts)
{
    EXPECT_STREQ(error_text(invalid_format_error), "Invalid format");
    EXPECT_STREQ(error_text(other_game_error), "Saved game of the other game");
    EXPECT_STREQ(error_text(ENOENT), "No such file or directory");
    EXPECT_STREQ(error_text(ENOTDIR), "Not a directory");
}

}  // namespace
