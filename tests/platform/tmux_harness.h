// End-to-end runs in a real terminal: a program of ours started in a
// detached tmux session of a given size, keys sent to it, the pane captured
// with its attributes, and the terminal's modes checked after it ended.
//
//   tmux_session s;
//   if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
//   ASSERT_TRUE(tmux_start(s, tmux_program("term_demo"), 80, 25));
//   ASSERT_TRUE(tmux_wait_for(s, "ready"));
//   tmux_send_keys(s, "q");          // tmux key names: "Enter", "Escape", "F1"
//   tmux_send_hex(s, "1b5b41");      // raw bytes (escape sequences, mouse reports)
//   ASSERT_TRUE(tmux_wait_exit(s, &status));
//   EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
//   EXPECT_TRUE(tmux_termios_restored(s));
//   tmux_stop(s);                    // also done by the destructor
//
// Each session runs on a tmux server of its own (its own socket), so tests
// neither see nor disturb any other tmux. The program runs in a shell that
// records the terminal settings before and after it and its exit status, and
// then stays, so that the pane can still be examined.
#pragma once

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

// Alternate screen, cursor shown, any mouse mode, SGR mouse, autowrap, as
// tmux_modes reports them; a terminal given back shows exactly this.
inline constexpr const char *TMUX_MODES_NORMAL = "alt=0 cursor=1 mouse=0 sgr=0 wrap=1";

struct tmux_session {
    std::string socket;  // the private tmux server
    std::string dir;     // recorded settings and exit status
    bool running = false;
    ~tmux_session();
};

// Quotes s for the shell.
inline std::string tmux_quote(const std::string &s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string tmux_run(const std::string &cmd)
{
    std::string out;
    if (FILE *p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

inline bool tmux_available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// The path of a test program (tests/programs/NAME.cpp) in the build.
inline std::string tmux_program(const char *name)
{
    const char *bin = std::getenv("VANTO_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/programs/" + name;
}

inline std::string tmux_cmd(const tmux_session &s, const std::string &args)
{
    return "tmux -L " + s.socket + " " + args;
}

// Starts command (a shell command line) in a cols x rows pane with a UTF-8
// locale and TERM=screen; env adds assignments ("NO_COLOR=1 ESCDELAY=10").
inline bool tmux_start(tmux_session &s, const std::string &command, int cols, int rows, const std::string &env = "")
{
    static int counter = 0;
    char tmpl[] = "/tmp/vanto-tmux-XXXXXX";
    if (!mkdtemp(tmpl))
        return false;
    s.dir = tmpl;
    s.socket = "vanto-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    std::string script = "stty -g >" + s.dir + "/before; env LANG=C.UTF-8 LC_ALL= TERM=screen " + env + " " + command +
                         "; echo $? >" + s.dir + "/rc.tmp; mv " + s.dir + "/rc.tmp " + s.dir + "/rc; stty -g >" +
                         s.dir + "/after; exec sleep 3600";
    char cwd[4096];
    std::string here = getcwd(cwd, sizeof cwd) ? cwd : "/";
    std::string cmd =
        "LANG=C.UTF-8 " +
        tmux_cmd(s,
                 "-f /dev/null new-session -d -s t -c " + tmux_quote(here) + " -x " + std::to_string(cols) + " -y " +
                     std::to_string(rows) + " " + tmux_quote("sh -c " + tmux_quote(script))) +
        " && " + tmux_cmd(s, "set-option -g -s escape-time 0 >/dev/null");
    s.running = std::system(cmd.c_str()) == 0;
    return s.running;
}

// Sends tmux key names or text ("q", "Enter", "Escape", "F1", "M-a").
inline void tmux_send_keys(tmux_session &s, const std::string &keys)
{
    std::system(tmux_cmd(s, "send-keys -t t " + keys).c_str());
}

// Pastes text as the terminal pastes from the clipboard: marked as a paste
// when the program asked for bracketed paste, line feeds as typed Enter.
inline void tmux_paste(tmux_session &s, const std::string &text)
{
    const std::string file = s.dir + "/paste";
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    std::system(tmux_cmd(s, "load-buffer -b p " + tmux_quote(file)).c_str());
    std::system(tmux_cmd(s, "paste-buffer -p -d -b p -t t").c_str());
    std::remove(file.c_str());
}

// Sends raw bytes given as hex ("1b5b41" is Esc [ A).
inline void tmux_send_hex(tmux_session &s, const std::string &hex)
{
    std::string args;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        args += " " + hex.substr(i, 2);
    std::system(tmux_cmd(s, "send-keys -t t -H" + args).c_str());
}

// The pane's text, with escape sequences for the attributes when attrs is set.
inline std::string tmux_capture(tmux_session &s, bool attrs = false)
{
    return tmux_run(tmux_cmd(s, std::string("capture-pane -p -N ") + (attrs ? "-e " : "") + "-t t"));
}

// Waits until the pane shows text; false after timeout_ms.
inline bool tmux_wait_for(tmux_session &s, const std::string &text, int timeout_ms = 5000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end) {
        if (tmux_capture(s).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Waits for the program to end; its exit status (128 + n after signal n).
inline bool tmux_wait_exit(tmux_session &s, int *status, int timeout_ms = 5000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream rc(s.dir + "/rc");
        if (rc >> *status) {
            // The shell records the settings after it: give it that moment.
            for (int i = 0; i < 100 && access((s.dir + "/after").c_str(), F_OK) != 0; i++)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The pane's modes in the form of TMUX_MODES_NORMAL.
inline std::string tmux_modes(tmux_session &s)
{
    std::string m = tmux_run(tmux_cmd(s,
                                      "display-message -p -t t 'alt=#{alternate_on} cursor=#{cursor_flag} "
                                      "mouse=#{mouse_any_flag} sgr=#{mouse_sgr_flag} wrap=#{wrap_flag}'"));
    while (!m.empty() && (m.back() == '\n' || m.back() == '\r'))
        m.pop_back();
    return m;
}

inline std::string tmux_read_file(const std::string &path)
{
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The process id of the program: the child of the pane's shell.
// The program's process id, or 0 while it is not running.
inline int tmux_program_pid(tmux_session &s)
{
    std::string shell = tmux_run(tmux_cmd(s, "display-message -p -t t '#{pane_pid}'"));
    int pid = std::atoi(shell.c_str());
    return std::atoi(
        tmux_read_file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children").c_str());
}

// Sends sig to the program; false when it is not running. A pid of 0 would
// signal the whole process group of the test run.
inline bool tmux_signal_program(tmux_session &s, int sig)
{
    int pid = tmux_program_pid(s);
    return pid > 0 && kill(pid, sig) == 0;
}

// The terminal settings after the program are those from before it.
inline bool tmux_termios_restored(tmux_session &s)
{
    std::string before = tmux_read_file(s.dir + "/before");
    return !before.empty() && before == tmux_read_file(s.dir + "/after");
}

inline void tmux_stop(tmux_session &s)
{
    if (s.running)
        std::system(tmux_cmd(s, "kill-server 2>/dev/null").c_str());
    s.running = false;
    if (!s.dir.empty())
        std::system(("rm -rf " + tmux_quote(s.dir)).c_str());
    s.dir.clear();
}

inline tmux_session::~tmux_session() { tmux_stop(*this); }
