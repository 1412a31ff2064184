// The terminal backend: raw mode on the controlling terminal, the cells sent
// by the renderer, input read by the decoder, and the terminal given back
// whatever ends the program.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend_ops.h"
#include "platform/cells.h"
#include "platform/decoder.h"
#include "platform/fatal.h"
#include "platform/keycodes.h"
#include "platform/locale.h"

namespace {

// Leaving, in the order that keeps late reports off the user's screen:
// mouse off, metaSendsEscape and bracketed paste off, colours, cursor style
// and cursor, autowrap, the normal screen. Fixed text, so that a signal
// handler can send it.
constexpr char leave_sequence[] =
    "\x1b[?1003l\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?1036l\x1b[?2004l\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h"
    "\x1b[?1049l";
// The Linux console resets its cursor with its own control (it would show
// the other's final byte).
constexpr char console_leave_sequence[] =
    "\x1b[?1003l\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?1036l\x1b[?2004l\x1b[0m\x1b[?0c\x1b[?25h\x1b[?7h"
    "\x1b[?1049l";
// A paste comes marked, so that it is never taken for keys (bracketed paste).
constexpr char enter_sequence[] = "\x1b[?1049h\x1b[?7l\x1b[?1036h\x1b[?2004h";
// The smallest screen the program draws.
constexpr int min_cols = 80, min_rows = 25;
constexpr char mouse_on[] = "\x1b[?1003h\x1b[?1006h";

struct terminal_state {
    int fd = -1;
    bool measured = false;
    host_screen_info info{};
    bool linux_console = false;
    termios saved{};
    int pipe_r = -1, pipe_w = -1;  // wakes the waiting loop on signals
    int saved_stderr = -1;         // the real standard error while taken
    int kept_stderr = -1;          // what was written to it meanwhile
    bool handlers = false;
    bool too_small = false;
    // Input may have come since the last read found none: the wait saw it,
    // or the clock has moved on since (a caller that looks without waiting
    // still sees its keys).
    bool input_maybe = true;
    uint64_t found_none_ms = 0;
    // The terminal answers a cursor-position request: the one sent on
    // taking the terminal came back.
    bool position_asked = false;
    bool answers_position = false;
    render_state render;         // of the part shown: the whole screen, or its top-left
    std::vector<uint8_t> shown;  // that part's cells, while it is not the whole
    input_decoder decoder;
};

terminal_state t;
volatile sig_atomic_t taken = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t suspended = 0;  // given back for a stop, to take again
volatile sig_atomic_t resumed = 0;
volatile sig_atomic_t woken = 0;          // host_wake: the wait ends
volatile sig_atomic_t in_frame = 0;       // a frame is being written
volatile sig_atomic_t stop_deferred = 0;  // a stop came meanwhile

uint64_t now_ms()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec / 1000000);
}

// Writes everything, waiting while the terminal's queue is full.
void write_all(int fd, const char *p, size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<size_t>(w);
        } else if (w < 0 && errno == EAGAIN) {
            pollfd pfd{fd, POLLOUT, 0};
            poll(&pfd, 1, 1000);
        } else if (!(w < 0 && errno == EINTR)) {
            return;
        }
    }
}

// Reads and drops input until the terminal answers a cursor position
// request: reports still in flight then land here and not on the command
// line. A terminal that answered before is given long enough for the
// answer to cross a slow remote connection; one that never did only the
// moment that input already on its way takes.
void drain_late_input()
{
    write_all(t.fd, "\x1b[6n", 4);
    uint64_t end = now_ms() + (t.answers_position ? 500 : 10);
    int state = 0;  // 0 before ESC, 1 after ESC, 2 inside the answer
    for (uint64_t now = now_ms(); now < end; now = now_ms()) {
        pollfd pfd{t.fd, POLLIN, 0};
        if (poll(&pfd, 1, static_cast<int>(end - now)) <= 0 || (pfd.revents & (POLLHUP | POLLERR)))
            return;
        char buf[256];
        ssize_t n = read(t.fd, buf, sizeof buf);
        if (n <= 0)
            continue;
        for (ssize_t i = 0; i < n; i++) {
            char c = buf[i];
            if (state == 2 && c == 'R')
                return;
            if (c == '\x1b')
                state = 1;
            else if (state == 1)
                state = c == '[' ? 2 : 0;
            else if (state == 2 && !((c >= '0' && c <= '9') || c == ';'))
                state = 0;
        }
    }
}

// Standard error goes back to where it was, followed by what was kept.
void release_stderr()
{
    if (t.saved_stderr < 0)
        return;
    dup2(t.saved_stderr, 2);
    close(t.saved_stderr);
    t.saved_stderr = -1;
    if (t.kept_stderr < 0)
        return;
    lseek(t.kept_stderr, 0, SEEK_SET);
    char buf[1024];
    ssize_t n;
    while ((n = read(t.kept_stderr, buf, sizeof buf)) > 0)
        write_all(2, buf, static_cast<size_t>(n));
    close(t.kept_stderr);
    t.kept_stderr = -1;
}

// Async-signal-safe: only write, read, poll, tcsetattr, dup2 and close.
// Signals wait until it is done, so that one ending the program cannot cut
// a give back short (it would find the terminal already given back).
void give_back_now()
{
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    if (taken) {
        taken = 0;
        if (t.linux_console)
            write_all(t.fd, console_leave_sequence, sizeof console_leave_sequence - 1);
        else
            write_all(t.fd, leave_sequence, sizeof leave_sequence - 1);
        drain_late_input();
        tcsetattr(t.fd, TCSAFLUSH, &t.saved);
        release_stderr();
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void wake()
{
    if (t.pipe_w >= 0) {
        ssize_t ignored = write(t.pipe_w, "", 1);
        (void)ignored;
    }
}

void on_fatal_signal(int sig)
{
    give_back_now();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigaction(sig, &dfl, nullptr);
    raise(sig);  // the default action follows at once (SA_NODEFER)
}

// SIGTERM and SIGHUP: a request to quit when the program takes them.
void on_quit_signal(int sig)
{
    if (!host_quit_handled()) {
        on_fatal_signal(sig);
        return;
    }
    int saved_errno = errno;
    host_request_quit(sig);
    errno = saved_errno;
}

void on_stop(int)
{
    if (in_frame) {
        stop_deferred = 1;  // the frame's rest would land on the normal screen
        return;
    }
    int saved_errno = errno;
    if (taken) {
        give_back_now();
        suspended = 1;
    }
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigaction(SIGTSTP, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    // Continued, or never stopped (an orphaned process group, as when the
    // terminal runs the program itself, ignores the stop): the terminal is
    // taken again at once, and the handler stands for the next Ctrl-Z.
    resumed = 1;
    resized = 1;
    wake();
    struct sigaction again {};
    again.sa_handler = on_stop;
    sigaction(SIGTSTP, &again, nullptr);
    errno = saved_errno;
}

void on_continue(int)
{
    int saved_errno = errno;
    resumed = 1;
    resized = 1;
    wake();
    errno = saved_errno;
}

void on_resize(int)
{
    int saved_errno = errno;
    resized = 1;
    wake();
    errno = saved_errno;
}

void install_handlers()
{
    if (t.handlers)
        return;
    t.handlers = true;
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = on_fatal_signal;
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : {SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(sig, &sa, nullptr);
    // Restarted: a request to quit must not fail a file operation under way.
    sa.sa_handler = on_quit_signal;
    sa.sa_flags = SA_RESTART | SA_NODEFER;
    for (int sig : {SIGTERM, SIGHUP})
        sigaction(sig, &sa, nullptr);
    sa.sa_flags = SA_RESTART;
    sa.sa_handler = on_stop;
    sigaction(SIGTSTP, &sa, nullptr);
    sa.sa_handler = on_continue;
    sigaction(SIGCONT, &sa, nullptr);
    sa.sa_handler = on_resize;
    sigaction(SIGWINCH, &sa, nullptr);
    std::atexit(host_give_back_terminal);
}

// Standard error is kept in an unlinked file while the screen is up.
void keep_stderr()
{
    const char *dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/vanto-stderr-XXXXXX";
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    int kept = mkostemp(name.data(), O_CLOEXEC);
    if (kept < 0)
        return;  // messages then show on the screen itself
    unlink(name.data());
    std::fflush(stderr);
    t.saved_stderr = fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (t.saved_stderr < 0) {
        close(kept);
        return;
    }
    dup2(kept, 2);
    t.kept_stderr = kept;
}

bool env_number(const char *name, int *out)
{
    const char *s = std::getenv(name);
    if (!s || !*s)
        return false;
    char *end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (*end || v <= 0 || v > 10000)
        return false;
    *out = static_cast<int>(v);
    return true;
}

bool ends_with(const std::string &s, const char *tail)
{
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The terminal's window size, 0 x 0 when it cannot be read.
void window_size(int *cols, int *rows)
{
    winsize ws{};
    if (ioctl(t.fd, TIOCGWINSZ, &ws) == 0) {
        *cols = ws.ws_col;
        *rows = ws.ws_row;
    } else {
        *cols = *rows = 0;
    }
}

// Moves a descriptor above the standard ones, which may have been closed
// when the program started: standard error is redirected while taken.
int above_standard(int fd)
{
    if (fd < 0 || fd > 2)
        return fd;
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
    return moved;
}

// Run from a script or a service there is no terminal to draw on: the user
// is told what to do instead of why the device failed.
[[noreturn]] void no_terminal()
{
    char msg[128];
    std::snprintf(msg, sizeof msg, "%s needs a terminal; run it in one, or use --find", program_invocation_short_name);
    host_fatal(msg);
}

host_screen_info term_detect()
{
    if (t.measured)
        return t.info;
    t.fd = above_standard(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    if (t.fd < 0)
        no_terminal();
    int cols, rows, env;
    window_size(&cols, &rows);
    if (env_number("COLUMNS", &env) && (cols == 0 || env < cols))
        cols = env;
    if (env_number("LINES", &env) && (rows == 0 || env < rows))
        rows = env;
    if (cols == 0)
        cols = 80;
    if (rows == 0)
        rows = 25;
    if (cols < min_cols || rows < min_rows) {
        char msg[128];
        std::snprintf(
            msg, sizeof msg, "The terminal is %d x %d; the editor needs at least 80 columns and 25 rows.", cols, rows);
        host_fatal(msg);
    }
    const char *term_env = std::getenv("TERM");
    std::string term = term_env ? term_env : "";
    const char *no_colour = std::getenv("NO_COLOR");
    bool dumb = term.empty() || term == "dumb";
    t.linux_console = term == "linux";
    t.info.cols = static_cast<uint8_t>(cols > 255 ? 255 : cols);
    t.info.rows = static_cast<uint8_t>(rows > 255 ? 255 : rows);
    t.info.mono = dumb || (no_colour && *no_colour) || ends_with(term, "-m") || ends_with(term, "-mono") ||
                  term.rfind("vt1", 0) == 0 || term.rfind("vt2", 0) == 0;
    t.info.utf8 = utf8_locale();
    t.info.mouse = !dumb && !t.linux_console;
    t.decoder.utf8 = t.info.utf8;
    t.decoder.esc_delay_ms = esc_delay_from_env();
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
        t.pipe_r = above_standard(fds[0]);
        t.pipe_w = above_standard(fds[1]);
    }
    t.measured = true;
    return t.info;
}

// Raw mode, the alternate screen and the reporting modes; everything is
// repainted at the next present.
void enter_full_screen()
{
    termios raw = t.saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_cflag |= CS8;
    // Ctrl-Z still suspends; Ctrl-C and Ctrl-\ arrive as keys.
    raw.c_lflag |= ISIG;
    raw.c_cc[VINTR] = _POSIX_VDISABLE;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(t.fd, TCSADRAIN, &raw);
    std::string enter = enter_sequence;
    if (t.info.mouse)
        enter += mouse_on;
    if (!t.answers_position) {
        enter += "\x1b[6n";
        t.position_asked = true;
    }
    write_all(t.fd, enter.data(), enter.size());
    render_reset(t.render, t.info.cols, t.info.rows);
    t.too_small = false;
    // The terminal may have another size by now (after a stop, say).
    resized = 1;
}

void term_take()
{
    term_detect();
    if (taken)
        return;
    if (tcgetattr(t.fd, &t.saved) != 0)
        no_terminal();
    install_handlers();
    taken = 1;
    keep_stderr();
    enter_full_screen();
}

// Shows the top-left cols x rows of the screen from the next frame on.
void show_part(int cols, int rows)
{
    if (cols != t.render.cols || rows != t.render.rows)
        render_reset(t.render, static_cast<uint8_t>(cols), static_cast<uint8_t>(rows));
}

// The cells of the part shown: the screen's own, or a copy of its top-left.
const uint8_t *shown_cells()
{
    if (t.render.cols == t.info.cols && t.render.rows == t.info.rows)
        return SCR_vid_address;
    const size_t row_bytes = size_t(t.render.cols) * 2;
    t.shown.resize(row_bytes * t.render.rows);
    for (size_t y = 0; y < t.render.rows; y++)
        std::memcpy(t.shown.data() + y * row_bytes, SCR_vid_address + y * t.info.cols * 2, row_bytes);
    return t.shown.data();
}

// The screen measured anew: everything is drawn again at the new size.
void take_new_size(int cols, int rows)
{
    t.info.cols = static_cast<uint8_t>(std::min(cols, 255));
    t.info.rows = static_cast<uint8_t>(std::min(rows, 255));
    render_reset(t.render, t.info.cols, t.info.rows);
    t.too_small = false;
    host_event e{};
    e.kind = host_event::key;
    e.code = KEY_RESIZE;
    host_queue_event(e);
}

void handle_signals()
{
    if (resumed) {
        resumed = 0;
        if (suspended) {
            suspended = 0;
            term_take();
        } else if (taken) {
            enter_full_screen();  // stopped by other means: the shell may have reset the modes
        }
    }
    if (resized && taken) {
        resized = 0;
        int cols, rows;
        window_size(&cols, &rows);
        if (host_resize_allowed() && cols >= min_cols && rows >= min_rows &&
            (std::min(cols, 255) != t.info.cols || std::min(rows, 255) != t.info.rows)) {
            take_new_size(cols, rows);
            return;
        }
        // The screen keeps its size. Every screen of the program fits in its
        // top-left 80 x 25, which a smaller terminal shows while it holds
        // that much; below it, a notice asks for it.
        bool small = cols && rows && (cols < min_cols || rows < min_rows);
        t.render.full = true;
        if (small) {
            char msg[128];
            int len = std::snprintf(msg,
                                    sizeof msg,
                                    "\x1b[0m\x1b[2J\x1b[H\x1b[?25lPlease make the window at least %d x %d.",
                                    min_cols,
                                    min_rows);
            write_all(t.fd, msg, static_cast<size_t>(len));
            t.render.visible = 0;
        } else if (cols && rows) {
            show_part(std::min<int>(cols, t.info.cols), std::min<int>(rows, t.info.rows));
        }
        t.too_small = small;
    }
}

void term_resize_check() { resized = 1; }

void term_present()
{
    handle_signals();
    if (!taken || t.too_small)
        return;
    std::string out;
    attr_style style{t.linux_console, t.info.mono, scr_blinking()};
    render_cursor cursor = host_render_cursor();
    if (cursor.x > t.render.cols || cursor.y > t.render.rows)
        cursor.visible = false;
    render_frame(t.render, shown_cells(), style, t.info.utf8, cursor, out);
    if (out.empty())
        return;
    // A stop waits for the frame's end (on_stop defers it).
    in_frame = 1;
    write_all(t.fd, out.data(), out.size());
    in_frame = 0;
    if (stop_deferred) {
        stop_deferred = 0;
        raise(SIGTSTP);
    }
}

void term_give_back()
{
    if (!taken)
        return;
    term_present();
    std::fflush(stderr);
    give_back_now();
}

bool term_taken() { return taken; }

// The answer to the cursor-position request sent on taking the terminal
// ("ESC [ row ; col R") at the start of input, or 0; its length otherwise.
size_t position_answer(const uint8_t *p, size_t n)
{
    if (n < 6 || p[0] != 0x1b || p[1] != '[')
        return 0;
    size_t i = 2;
    int parts = 0;
    for (;;) {
        size_t digits = i;
        while (i < n && p[i] >= '0' && p[i] <= '9')
            i++;
        if (i == digits || i >= n)
            return 0;
        parts++;
        if (p[i] == 'R')
            return parts == 2 ? i + 1 : 0;
        if (p[i] != ';' || parts == 2)
            return 0;
        i++;
    }
}

// Input for the decoder, without the answer to our position request.
void feed_input(const uint8_t *p, size_t n, std::vector<host_event> &events)
{
    if (t.position_asked) {
        for (size_t i = 0; i < n; i++) {
            size_t len = position_answer(p + i, n - i);
            if (!len)
                continue;
            t.position_asked = false;
            t.answers_position = true;
            decoder_feed(t.decoder, p, i, now_ms(), events);
            p += i + len;
            n -= i + len;
            break;
        }
    }
    decoder_feed(t.decoder, p, n, now_ms(), events);
}

void term_read_input()
{
    handle_signals();
    if (t.fd < 0)
        return;
    std::vector<host_event> events;
    if (t.input_maybe || now_ms() != t.found_none_ms) {
        uint8_t buf[4096];
        ssize_t n;
        do {
            n = read(t.fd, buf, sizeof buf);
            if (n > 0)
                feed_input(buf, static_cast<size_t>(n), events);
        } while (n == static_cast<ssize_t>(sizeof buf));  // a short read took all there was
        t.input_maybe = false;
        t.found_none_ms = now_ms();
    }
    decoder_expire(t.decoder, now_ms(), events);
    // Keys typed while the window is too small to show the screen are dropped.
    if (t.too_small)
        return;
    for (const host_event &e : events)
        host_queue_event(e);
}

bool term_wait(int timeout_ms)
{
    term_detect();
    term_present();
    uint64_t start = now_ms();
    for (;;) {
        if (woken) {
            woken = 0;
            return false;
        }
        term_read_input();
        if (!host_queue_empty())
            return true;
        uint64_t now = now_ms();
        int wait = -1;
        if (timeout_ms >= 0) {
            uint64_t end = start + static_cast<uint64_t>(timeout_ms);
            if (now >= end)
                return false;
            wait = static_cast<int>(end - now);
        }
        if (uint64_t dl = decoder_deadline(t.decoder)) {
            int until = dl > now ? static_cast<int>(dl - now) : 0;
            if (wait < 0 || until < wait)
                wait = until;
        }
        pollfd fds[2] = {{t.fd, POLLIN, 0}, {t.pipe_r, POLLIN, 0}};
        int r = poll(fds, t.pipe_r >= 0 ? 2 : 1, wait);
        if (r != 0)
            t.input_maybe = true;  // input, or an interruption that may have hidden it
        if (r > 0 && (fds[1].revents & POLLIN)) {
            char drain[64];
            while (read(t.pipe_r, drain, sizeof drain) > 0) {
            }
            term_present();
        }
        if (r > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
            // The terminal has gone: a hang-up.
            host_request_quit(SIGHUP);
            woken = 0;
            return false;
        }
    }
}

void term_bell()
{
    term_present();
    if (t.fd < 0)
        return;
    // The console can sound the refusal tone's own pitch and length.
    static constexpr char console_tone[] = "\x1b[10;1100]\x1b[11;250]\a\x1b[10]\x1b[11]";
    if (t.linux_console && taken)
        write_all(t.fd, console_tone, sizeof console_tone - 1);
    else
        write_all(t.fd, "\a", 1);
}

uint64_t term_clock() { return now_ms(); }

void term_wake()
{
    int saved_errno = errno;
    woken = 1;
    wake();
    errno = saved_errno;
}

}  // namespace

const backend_ops terminal_backend = {term_detect,
                                      term_take,
                                      term_give_back,
                                      term_taken,
                                      term_present,
                                      term_read_input,
                                      term_wait,
                                      term_bell,
                                      term_clock,
                                      term_wake,
                                      term_resize_check};
