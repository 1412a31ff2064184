// The terminal backend in a real terminal: tmux runs the demo program.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/tmux_harness.h"

namespace {

// Drives the demo program from outside and judges it by what the pane shows, the modes tmux
// reports and the terminal settings the harness's shell records around it. Tests send keys,
// signals or resizes and then poll for text, since the program runs on its own clock. Those that
// follow it to its end call tmux_wait_exit before the final checks, which rely on files written
// only then. The last test leaves tmux out and holds a pseudo-terminal itself.
class Terminal : public ::testing::Test {
protected:
    // A new fixture is built for each test, so this destructor stops the tmux server and removes
    // its directory even when an ASSERT leaves the test early.
    tmux_session s;
    void SetUp() override
    {
        if (!tmux_available())
            GTEST_SKIP() << "tmux is not installed";
    }
    // Returns once "ready" is on the screen, so that keys sent next meet a program that has drawn.
    // The ASSERT macros return from the enclosing function, which therefore has to be void.
    void start(int cols = 80, int rows = 25, const std::string &env = "")
    {
        ASSERT_TRUE(tmux_start(s, tmux_program("term_demo"), cols, rows, env));
        ASSERT_TRUE(tmux_wait_for(s, "ready")) << tmux_capture(s);
    }
    // Call it after tmux_wait_exit: the settings can be compared only when the shell has recorded
    // them a second time. The pane can still be examined because that shell stays.
    void expect_given_back(int status, int expected)
    {
        EXPECT_EQ(status, expected);
        EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
        EXPECT_TRUE(tmux_termios_restored(s));
        EXPECT_EQ(tmux_capture(s).find("ready"), std::string::npos);  // the normal screen is back
    }
    // The read calls the program has made (the kernel's count).
    long read_calls(int pid)
    {
        // The file holds "name: value" pairs and >> splits at spaces, so the colon stays part of
        // the name. If it can't be read the result is -1, which no real count can be.
        std::ifstream io("/proc/" + std::to_string(pid) + "/io");
        std::string name;
        long value = 0;
        while (io >> name >> value)
            if (name == "syscr:")
                return value;
        return -1;
    }
    // Adds user and system time, fields 14 and 15 of the stat line, in clock ticks. Splitting at
    // spaces works as long as the program's name, field 2, has no space in it; one would shift the
    // later fields.
    long cpu_ticks(int pid)
    {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 1; i <= 15 && stat >> field; i++) {
            if (i == 14)
                utime = std::stol(field);
            if (i == 15)
                stime = std::stol(field);
        }
        return utime + stime;
    }
};

}  // namespace

TEST_F(Terminal, DrawsCp437AndColoursAndGivesTheTerminalBack)
{
    start();
    std::string text = tmux_capture(s);
    EXPECT_NE(text.find("╔═╗ ░▒▓ √ ± ►"), std::string::npos) << text;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: had the screen scrolled, the top row would be gone.
    EXPECT_EQ(text.rfind("ready", 0), 0u);  // the last cell did not scroll the screen
    // The bottom right cell holds the Z, so only the newline of the last row may follow it.
    EXPECT_NE(text.find("Z\n", text.size() - 3), std::string::npos);
    std::string attrs = tmux_capture(s, true);
    EXPECT_NE(attrs.find("93"), std::string::npos);  // bright yellow...
    EXPECT_NE(attrs.find("44"), std::string::npos);  // ...on blue
    // The opposite of TMUX_MODES_NORMAL in each of the five modes. With autowrap off, the last
    // cell can be written without scrolling.
    EXPECT_EQ(tmux_modes(s), "alt=1 cursor=0 mouse=1 sgr=1 wrap=0");
    tmux_send_keys(s, "q");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    expect_given_back(status, 0);
}

TEST_F(Terminal, KeysAndMouseFromTheTerminal)
{
    start(80, 25, "ESCDELAY=10");
    struct {
        const char *keys;
        const char *shown;
    } cases[] = {{"Up", "key=4800"},
                 {"F1", "key=3B00"},
                 {"M-a", "key=1E00"},
                 {"Escape", "key=001B"},
                 {"C-Left", "key=7300"},
                 {"BTab", "key=0F00"},
                 {"PPage", "key=4900"},
                 {"Home", "key=4700"},
                 {"End", "key=4F00"},
                 {"IC", "key=5200"},
                 {"BSpace", "key=0008"},
                 {"Enter", "key=000D"}};
    // One key at a time, and the codes all differ, so text left by the key before cannot satisfy
    // the wait for this one.
    for (auto &c : cases) {
        tmux_send_keys(s, c.keys);
        EXPECT_TRUE(tmux_wait_for(s, c.shown)) << c.keys << "\n" << tmux_capture(s);
    }
    EXPECT_TRUE(tmux_wait_for(s, "insert=1"));
    // A left click at column 20, row 7 with Ctrl held: press, then release.
    tmux_send_hex(s, "1b5b3c31363b32303b374d");
    tmux_send_hex(s, "1b5b3c31363b32303b376d");
    EXPECT_TRUE(tmux_wait_for(s, "key=FF01")) << tmux_capture(s);
    EXPECT_TRUE(tmux_wait_for(s, "mouse=20,7 buttons=3 shift=0 ctrl=1")) << tmux_capture(s);
    tmux_send_keys(s, "q");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    expect_given_back(status, 0);
}

TEST_F(Terminal, FatalErrorShowsItsMessageAfterTheScreen)
{
    start();
    tmux_send_keys(s, "e");
    // Shows that the first key was handled before the next one ends the program.
    ASSERT_TRUE(tmux_wait_for(s, "count=1"));
    tmux_send_keys(s, "f");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    expect_given_back(status, 1);
    std::string text = tmux_capture(s);
    EXPECT_NE(text.find("kept message"), std::string::npos) << text;
    EXPECT_NE(text.find("demo fatal error"), std::string::npos) << text;
}

TEST_F(Terminal, SignalsGiveTheTerminalBack)
{
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGSEGV}) {
        start();
        // This signal comes from inside the demo, by a key; the others are sent to its process id.
        if (sig == SIGSEGV)
            tmux_send_keys(s, "s");
        else
            ASSERT_TRUE(tmux_signal_program(s, sig)) << sig;
        int status = -1;
        ASSERT_TRUE(tmux_wait_exit(s, &status)) << sig;
        // The shell reports a death by signal as 128 plus its number: SIGTERM, 15, gives 143.
        expect_given_back(status, 128 + sig);
        // The next pass reuses s, and tmux_start overwrites its socket and directory; without this
        // stop the old server would run on with nothing left to name it.
        tmux_stop(s);
    }
}

TEST_F(Terminal, SuspendAndResume)
{
    // A shell with job control: it prints "stopped" when the program stops
    // and resumes it once Enter is typed.
    std::string job = "set -m; " + tmux_program("term_demo") + "; echo stopped; read x; fg";
    // Quoted because sh -c takes the whole job as one argument.
    ASSERT_TRUE(tmux_start(s, "sh -c " + tmux_quote(job), 80, 25));
    ASSERT_TRUE(tmux_wait_for(s, "ready")) << tmux_capture(s);
    tmux_send_keys(s, "C-z");
    ASSERT_TRUE(tmux_wait_for(s, "stopped")) << tmux_capture(s);
    EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
    tmux_send_keys(s, "Enter");
    // The stop left the alternate screen, as the modes above show, so this text can only come from
    // a new drawing.
    EXPECT_TRUE(tmux_wait_for(s, "ready")) << tmux_capture(s);  // repainted
    tmux_send_keys(s, "x");
    EXPECT_TRUE(tmux_wait_for(s, "key=0078"));
    EXPECT_EQ(tmux_modes(s), "alt=1 cursor=0 mouse=1 sgr=1 wrap=0");
    tmux_send_keys(s, "q");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    // The job's last command is fg, so the status is that of the resumed program.
    expect_given_back(status, 0);
}

TEST_F(Terminal, CtrlZWhereNothingCanStopTheProgramKeepsTheScreen)
{
    // The program's process group is orphaned (no shell with job control
    // above it), so the stop is ignored: the screen comes straight back.
    start();
    tmux_send_keys(s, "C-z");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tmux_send_keys(s, "x");
    EXPECT_TRUE(tmux_wait_for(s, "key=0078")) << tmux_capture(s);
    EXPECT_EQ(tmux_modes(s), "alt=1 cursor=0 mouse=1 sgr=1 wrap=0");
    tmux_send_keys(s, "q");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    expect_given_back(status, 0);
}

TEST_F(Terminal, ResizeAsksForRoomAndRepaints)
{
    start(100, 30);
    // One row short of the 25 needed, though wide enough.
    std::system(tmux_cmd(s, "resize-window -t t -x 90 -y 24").c_str());
    EXPECT_TRUE(tmux_wait_for(s, "Please make the window at least 80 x 25.")) << tmux_capture(s);
    // Smaller than the screen but 80 x 25 at least: its top-left part, live.
    std::system(tmux_cmd(s, "resize-window -t t -x 90 -y 26").c_str());
    EXPECT_TRUE(tmux_wait_for(s, "ready")) << tmux_capture(s);
    tmux_send_keys(s, "x");
    EXPECT_TRUE(tmux_wait_for(s, "key=0078")) << tmux_capture(s);
    EXPECT_EQ(tmux_capture(s).find("Please make"), std::string::npos) << tmux_capture(s);
    std::system(tmux_cmd(s, "resize-window -t t -x 100 -y 30").c_str());
    EXPECT_TRUE(tmux_wait_for(s, "ready")) << tmux_capture(s);
    EXPECT_TRUE(tmux_wait_for(s, "╔═╗"));
    // Z in column 100 shows the full width was drawn again, not just the part that stayed visible.
    EXPECT_TRUE(tmux_wait_for(s, std::string(99, ' ') + "Z")) << tmux_capture(s);
}

TEST_F(Terminal, TooSmallATerminalIsRefusedBeforeDrawing)
{
    // Not start(), which would wait for a "ready" that this size never shows.
    ASSERT_TRUE(tmux_start(s, tmux_program("term_demo"), 70, 20));
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    EXPECT_EQ(status, 1);
    EXPECT_NE(tmux_capture(s).find("needs at least 80 columns"), std::string::npos) << tmux_capture(s);
    EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
}

TEST_F(Terminal, IdleUsesNoCpuAndAKeySendsLittle)
{
    start();
    int pid = tmux_program_pid(s);
    ASSERT_GT(pid, 0);
    long before = cpu_ticks(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    // Where a second has 100 ticks, as is usual on Linux, this allows 20 ms of work in one second.
    EXPECT_LE(cpu_ticks(pid) - before, 2);
    std::string log = s.dir + "/output";
    // Copies what the program writes from here on, so the first drawing isn't counted.
    std::system(tmux_cmd(s, "pipe-pane -o -t t 'cat >" + log + "'").c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    tmux_send_keys(s, "x");
    ASSERT_TRUE(tmux_wait_for(s, "key=0078"));
    std::system(tmux_cmd(s, "pipe-pane -t t").c_str());
    std::string sent = tmux_read_file(log);
    EXPECT_GT(sent.size(), 0u);
    // The screen has 80 x 25 = 2000 cells, so a full repaint could not stay under this limit.
    EXPECT_LT(sent.size(), 200u) << sent;
}

TEST_F(Terminal, ColumnsAndLinesMakeTheScreenSmaller)
{
    start(100, 30, "COLUMNS=90 LINES=28");
    std::string text = tmux_capture(s);
    size_t row28 = 0;
    // Each pass steps over one newline; after 27 of them row28 is the offset where row 28 starts.
    for (int i = 1; i < 28; i++)
        row28 = text.find('\n', row28) + 1;
    // 89 spaces, Z and the newline make 91 characters: the row ends at column 90 although the pane
    // has 100.
    EXPECT_EQ(text.substr(row28, 91), std::string(89, ' ') + "Z\n") << text;
}

TEST_F(Terminal, WithoutColoursOrUtf8)
{
    // tmux_start puts these after its own LANG=C.UTF-8, and env lets the later assignment win.
    start(80, 25, "NO_COLOR=1 LANG=C");
    std::string text = tmux_capture(s);
    EXPECT_NE(text.find("+=+ ### ? ? >"), std::string::npos) << text;
    std::string attrs = tmux_capture(s, true);
    EXPECT_EQ(attrs.find("44m"), std::string::npos);
    EXPECT_NE(attrs.find("\x1b[1m"), std::string::npos) << attrs;  // bright yellow shows bold
}

// tmux answers the cursor-position request sent on taking the terminal:
// the answer is no key, and each key is one read after the wait.
TEST_F(Terminal, ThePositionAnswerIsNoKeyAndAKeyIsOneRead)
{
    start();
    int pid = tmux_program_pid(s);
    ASSERT_GT(pid, 0);
    // Lets the reads of the start, the position answer among them, finish before the count is
    // taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    long before = read_calls(pid);
    ASSERT_GE(before, 0);
    const char keys[] = "abcdeghijk";  // not q, f or s, which end the demo
    for (int i = 0; keys[i]; i++) {
        tmux_send_keys(s, std::string(1, keys[i]));
        char shown[32];
        // The first key gives "key=0061 count=1"; an answer taken for a key would put the count
        // ahead.
        std::snprintf(shown, sizeof shown, "key=%04X count=%d", keys[i], i + 1);
        ASSERT_TRUE(tmux_wait_for(s, shown)) << tmux_capture(s);
    }
    // Ten keys at one read each leave five to spare; two reads per key would make 20 and fail.
    EXPECT_LE(read_calls(pid) - before, 15);
    tmux_send_keys(s, "q");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    expect_given_back(status, 0);
}

// A terminal that never answers the cursor-position request: the program
// ends soon after its key, without waiting for the answer.
TEST(TerminalWithoutAnswers, EndsWithoutWaitingForThePosition)
{
    std::string program = tmux_program("term_demo");
    int fd = -1;
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    pid_t pid = forkpty(&fd, nullptr, nullptr, &ws);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("TERM", "xterm", 1);
        setenv("LANG", "C.UTF-8", 1);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        // If exec fails, the child must end here, or it would go on running the tests as a second
        // copy.
        _exit(127);
    }
    std::string out;
    // Waits up to ms for output and appends it to out; false on a timeout, an error or the end of
    // the output.
    auto read_some = [&](int ms) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0)
            return false;
        char buf[4096];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            return false;
        out.append(buf, static_cast<size_t>(n));
        return true;
    };
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (out.find("ready") == std::string::npos && std::chrono::steady_clock::now() < end)
        read_some(100);
    ASSERT_NE(out.find("ready"), std::string::npos);
    ASSERT_EQ(write(fd, "q", 1), 1);
    auto sent = std::chrono::steady_clock::now();
    int status = -1;
    // Reading goes on during the wait because a program whose output nobody takes can block in a
    // write and never exit.
    while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end)
        read_some(5);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    close(fd);
    // A timeout leaves status at -1, which doesn't count as a normal exit and so fails here too.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(took.count(), 250) << "the exit waited " << took.count() << " ms";
}
