#!/usr/bin/python3
"""Measures the editors against baselines run side by side, as ratios.

Usage: lean.py BUILD_DIR GAMES_DIR [MEASURE ...]

BUILD_DIR holds release builds of vantosky and vantosea; GAMES_DIR is an
install directory of UFO Defense saved games (GAME_1 the one edited). Each
measure prints the program's figure, the baseline's and their ratio; the
exit status is 1 when a ratio misses its target.
"""
import os
import pty
import re
import shutil
import select
import signal
import statistics
import struct
import sys
import tempfile
import time
import fcntl
import termios

COLS, ROWS = 80, 25
PAIRS = 11
DOWN, UP, TAB, ENTER, ESC = b"\x1b[B", b"\x1b[A", b"\t", b"\r", b"\x1b"


class Screen:
    """Just enough of a terminal to know which cells a frame changed."""

    def __init__(self):
        self.cells = [[(" ", ()) for _ in range(COLS)] for _ in range(ROWS)]
        self.x = self.y = 0
        self.sgr = {}
        self.pending = b""

    def snapshot(self):
        return [row[:] for row in self.cells]

    def feed(self, data):
        data = self.pending + data
        self.pending = b""
        i = 0
        while i < len(data):
            b = data[i]
            if b == 0x1B:
                end = self._escape(data, i)
                if end is None:
                    self.pending = data[i:]
                    return
                i = end
            elif b == 0x0A:
                self.y = min(ROWS - 1, self.y + 1)
                i += 1
            elif b == 0x0D:
                self.x = 0
                i += 1
            elif b < 0x20:
                i += 1
            else:
                n = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
                if i + n > len(data):
                    self.pending = data[i:]
                    return
                self._put(data[i:i + n].decode("utf-8", "replace"))
                i += n

    def _put(self, ch):
        look = {str(k): v for k, v in self.sgr.items()}
        if ch == " ":  # a blank shows only its background
            look = {k: v for k, v in look.items() if k in ("bg", "7")}
        if 0 <= self.y < ROWS and 0 <= self.x < COLS:
            self.cells[self.y][self.x] = (ch, tuple(sorted(look.items())))
        if self.x < COLS - 1:
            self.x += 1

    def _escape(self, data, i):
        if i + 1 >= len(data):
            return None
        if data[i + 1] != ord("["):
            return i + 2
        j = i + 2
        while j < len(data) and not 0x40 <= data[j] <= 0x7E:
            j += 1
        if j >= len(data):
            return None
        params, final = data[i + 2:j].decode(), chr(data[j])
        if params.startswith("?") or " " in params:
            return j + 1
        nums = [int(p) if p else 0 for p in params.split(";")] if params else []
        if final == "H":
            self.y = (nums[0] if nums else 1) - 1
            self.x = (nums[1] if len(nums) > 1 else 1) - 1
        elif final == "C":
            self.x = min(COLS - 1, self.x + max(1, nums[0] if nums else 1))
        elif final == "D":
            self.x = max(0, self.x - max(1, nums[0] if nums else 1))
        elif final == "G":
            self.x = max(1, nums[0] if nums else 1) - 1
        elif final == "J" and nums == [2]:
            self.cells = [[(" ", ()) for _ in range(COLS)] for _ in range(ROWS)]
        elif final == "m":
            self._sgr(nums or [0])
        return j + 1

    def _sgr(self, nums):
        for n in nums:
            if n == 0:
                self.sgr = {}
            elif n in (1, 2):
                self.sgr["intensity"] = n
            elif n == 22:
                self.sgr.pop("intensity", None)
            elif n in (5, 7):
                self.sgr[n] = True
            elif n in (25, 27):
                self.sgr.pop(n - 20, None)
            elif 30 <= n <= 37 or 90 <= n <= 97:
                self.sgr["fg"] = n
            elif n == 39:
                self.sgr.pop("fg", None)
            elif 40 <= n <= 47 or 100 <= n <= 107:
                self.sgr["bg"] = n
            elif n == 49:
                self.sgr.pop("bg", None)


def least_bytes(before, after):
    """The UTF-8 of the changed cells plus one cursor move for each run."""
    total = 0
    for y in range(ROWS):
        run = False
        for x in range(COLS):
            if before[y][x] != after[y][x]:
                if not run:
                    total += len(f"\x1b[{y + 1};{x + 1}H")
                total += len(after[y][x][0].encode())
                run = True
            else:
                run = False
    return total


class Session:
    """A program run in a pseudo-terminal of 80 x 25."""

    def __init__(self, argv, cwd, env=None, quiet=False):
        self._screen = Screen()
        self.raw = bytearray()  # what arrived and the screen has not taken yet
        self.bytes = 0
        self.status = None
        self.rusage = None
        # Started by posix_spawn, which does not copy this interpreter as a
        # fork would: the time to the first frame is the program's own.
        fd, slave = pty.openpty()
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        name = os.ttyname(slave)
        os.close(slave)
        actions = [(os.POSIX_SPAWN_OPEN, 0, name, os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2),
                   (os.POSIX_SPAWN_CLOSE, fd)]
        if quiet:
            actions[1] = (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)
        os.chdir(cwd)
        self.started = time.perf_counter()
        self.pid = os.posix_spawnp(argv[0], argv, program_env(env), file_actions=actions, setsid=True)
        self.fd = fd

    def screen_text(self):
        """The screen's characters, row after row, as UTF-8."""
        return "".join(ch for row in self.screen.cells for ch, _ in row).encode()

    @property
    def screen(self):
        # Parsed only when looked at, so that timing a frame does not pay for it.
        self._screen.feed(bytes(self.raw))
        self.raw.clear()
        return self._screen

    def read(self, timeout):
        """What arrives within timeout seconds; b"" when none or at the end."""
        ready, _, _ = select.select([self.fd], [], [], max(0.0, timeout))
        if not ready:
            return b""
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            return b""
        self.bytes += len(data)
        self.raw += data
        return data

    def until(self, done, limit=10.0):
        """Reads until done() holds; seconds taken since the start."""
        end = time.perf_counter() + limit
        while not done():
            if time.perf_counter() > end:
                raise RuntimeError("no such screen within %.0f s" % limit)
            if not self.read(end - time.perf_counter()) and self.exited():
                raise RuntimeError("the program ended early")
        return time.perf_counter() - self.started

    def quiet(self, ms=150):
        """Reads until nothing arrives for ms milliseconds."""
        while self.read(ms / 1000.0):
            pass

    def send(self, keys):
        os.write(self.fd, keys)

    def key(self, keys, ms=150):
        """Sends keys and returns the bytes of the frame they bring."""
        before = self.bytes
        self.send(keys)
        self.quiet(ms)
        return self.bytes - before

    def exited(self):
        if self.status is None:
            pid, status, usage = os.wait4(self.pid, os.WNOHANG)
            if pid:
                self.status, self.rusage = status, usage
        return self.status is not None

    def wait(self, limit=10.0):
        """Reads until the program ends; the time it ended."""
        end = time.perf_counter() + limit
        while not self.exited():
            if time.perf_counter() > end:
                raise RuntimeError("the program did not end")
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if not ready:
                continue
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                data = b""
            if not data:  # the terminal's last holder has gone: it has ended
                _, self.status, self.rusage = os.wait4(self.pid, 0)
                break
            self.bytes += len(data)
            self.raw += data
        return time.perf_counter()

    def kill(self):
        if not self.exited():
            os.kill(self.pid, signal.SIGKILL)
            _, self.status, self.rusage = os.wait4(self.pid, 0)
        os.close(self.fd)
        return self.rusage


def program_env(extra=None):
    env = {k: v for k, v in os.environ.items() if k in ("PATH", "HOME", "TMPDIR")}
    env.update(TERM="xterm-256color", LANG="C.UTF-8", LESSHISTFILE="-")
    env.update(extra or {})
    return env


class Bench:
    def __init__(self, build, games):
        self.build = os.path.abspath(build)
        self.games = os.path.abspath(games)
        self.game = os.path.join(self.games, "GAME_1")
        self.failed = []
        self.cwd = tempfile.mkdtemp(prefix="vanto-bench-")
        with open(os.path.join(self.cwd, "VANTOSKY.CFG"), "w") as cfg:
            cfg.write(self.game + "\n")

    def editor(self, prefix=(), args=()):
        return Session(list(prefix) + [os.path.join(self.build, "vantosky")] + list(args), self.cwd)

    def line(self, name, ours, base, ratio, target, ok):
        if not ok:
            self.failed.append(name)
        print(f"{name:<44} {ours:10.2f}    {base:10.2f}    {ratio:6.2f} x  (target {target}) {'ok' if ok else 'MISSED'}")
        sys.stdout.flush()

    def report(self, name, ours, base, target):
        ratio = ours / base if base else float("inf")
        self.line(name, ours, base, ratio, f"<= {target} x", ratio <= target)

    # The selection menu is drawn whole once its last cell, the window's
    # bottom right corner (the only one of its kind), has arrived.
    @staticmethod
    def menu_drawn(s):
        corner = "\u255c".encode()
        return lambda: s.raw.endswith(corner) or corner in s.raw[-64:]

    def to_soldiers(self, s):
        s.until(self.menu_drawn(s))
        s.quiet()
        for keys in (ENTER, DOWN, DOWN, DOWN, ENTER):
            s.key(keys)

    def files_read(self):
        """The game files the editor opens to draw the selection menu."""
        log = os.path.join(self.cwd, "open.log")
        s = self.editor(["strace", "-f", "-qq", "-e", "trace=open,openat", "-o", log])
        s.until(self.menu_drawn(s))
        s.quiet()
        s.kill()
        files = []
        with open(log) as f:
            for line in f:
                if "= -1" in line or '"' not in line:
                    continue
                path = line.split('"')[1]
                if path.startswith(self.games) and os.path.isfile(path) and path not in files:
                    files.append(path)
        return files

    def first_frame(self):
        files = self.files_read()
        ours, base = [], []
        for _ in range(PAIRS):
            s = self.editor()
            ours.append(s.until(self.menu_drawn(s)))
            s.kill()
            c = Session(["cat"] + files, self.cwd, quiet=True)
            base.append(c.wait() - c.started)
            c.kill()
        ratios = [a / b for a, b in zip(ours, base)]
        print(f"  (median of {PAIRS} alternated pairs; cat of the {len(files)} files the menu reads)")
        self.report_ratio("first frame of the selection menu (ms)", ours, base, ratios, 1.15, 1000)

    def report_ratio(self, name, ours, base, ratios, target, scale):
        ratio = statistics.median(ratios)
        self.line(name, statistics.median(ours) * scale, statistics.median(base) * scale, ratio,
                  f"<= {target} x", ratio <= target)

    def peak_rss(self):
        # GNU time starts each program from a small process of its own: a
        # child of this one would count the interpreter's pages as its own.
        out = os.path.join(self.cwd, "rss")
        timed = ["/usr/bin/time", "-f", "%M", "-o", out]

        def kib(s):
            with open(f"/proc/{s.pid}/task/{s.pid}/children") as f:
                os.kill(int(f.read().split()[0]), signal.SIGTERM)
            s.wait()
            s.kill()
            with open(out) as f:
                return int(f.read().split()[-1])

        ours, base = [], []
        soldiers = os.path.join(self.game, "SOLDIER.DAT")
        for _ in range(PAIRS):
            s = self.editor(timed)
            self.to_soldiers(s)
            ours.append(kib(s))
            s = Session(timed + ["less", soldiers], self.cwd)
            s.until(lambda: s.bytes > 0)
            s.quiet()
            base.append(kib(s))
        ratios = [a / b for a, b in zip(ours, base)]
        self.report_ratio("peak RSS in the soldier editor (KiB)", ours, base, ratios, 0.9, 1)

    def frame_bytes(self, name, reach, keys, target):
        s = self.editor()
        reach(s)
        before = s.screen.snapshot()
        sent = s.key(keys)
        least = least_bytes(before, s.screen.snapshot())
        s.kill()
        self.report(name, sent, least, target)

    def bytes_per_key(self):
        def menu(s):
            s.until(self.menu_drawn(s))
            s.quiet()

        self.frame_bytes("bytes for one Down in the selection menu", menu, DOWN, 1.1)
        self.frame_bytes("bytes for one Tab in the soldier form", self.to_soldiers, TAB, 1.2)

    def syscalls(self, start, keys, quit_keys):
        """System calls of a run that takes keys one at a time."""
        log = os.path.join(self.cwd, "calls.log")
        s = start(["strace", "-f", "-qq", "-o", log])
        s.until(lambda: s.bytes > 0)
        s.quiet(300)
        for k in keys:
            s.key(k, 60)
        s.send(quit_keys)
        s.wait()
        s.kill()
        with open(log) as f:
            return sum(1 for line in f if not line.split(" ", 1)[-1].startswith(("---", "+++")))

    def per_key(self, start, quit_keys, n=20):
        keys = [DOWN, UP] * (n // 2)
        return (self.syscalls(start, keys, quit_keys) - self.syscalls(start, [], quit_keys)) / n

    def syscalls_per_key(self):
        lines = os.path.join(self.cwd, "lines.txt")
        with open(lines, "w") as f:
            f.writelines(f"line {i}\n" for i in range(1000))
        ours = self.per_key(lambda p: self.editor(p), ESC)
        base = self.per_key(lambda p: Session(list(p) + ["less", lines], self.cwd), b"q")
        self.report("system calls per key, one key at a time", ours, base, 1.2)

    def exit_wait(self):
        times = []
        for _ in range(PAIRS):
            s = self.editor()
            s.until(self.menu_drawn(s))
            s.quiet()
            start = time.perf_counter()
            s.send(ESC)
            times.append(s.wait() - start)
            s.kill()
        ms = statistics.median(times) * 1000
        self.line("exit after Esc, no cursor-position answer (ms)", ms, 25, ms / 25, "<= 60 ms", ms <= 60)

    def save_calls(self, backups):
        """System calls of saving one changed soldier, terminal I/O aside."""
        games = tempfile.mkdtemp(prefix="vanto-save-")
        shutil.copytree(self.game, os.path.join(games, "GAME_1"))
        cwd = tempfile.mkdtemp(prefix="vanto-save-cwd-")
        with open(os.path.join(cwd, "VANTOSKY.CFG"), "w") as cfg:
            cfg.write(os.path.join(games, "GAME_1") + "\n")
        log = os.path.join(cwd, "calls.log")
        s = Session(["strace", "-qq", "-o", log, os.path.join(self.build, "vantosky")], cwd)
        s.until(lambda: s.bytes > 0)
        s.quiet()
        for keys in (ENTER, DOWN, DOWN, DOWN, ENTER, b"\x1b[F", b"x", ENTER, ESC):
            s.key(keys)
        s.until(lambda: b"backups" in bytes(s.screen_text()))
        mark = os.path.getsize(log)
        s.send(b"y" if backups else b"n")
        s.until(lambda: b"saved." in bytes(s.screen_text()))
        s.quiet()
        s.kill()
        with open(log) as f:
            f.seek(mark)
            calls = [line for line in f if not re.match(r"(read|write)\(3,|poll\(|rt_sig|---|\+\+\+", line)]
        shutil.rmtree(games)
        shutil.rmtree(cwd)
        return len(calls)

    def save_syscalls(self):
        # A minimal atomic replace with a backup copy, and without, plus one
        # lock and one identity check of the file written.
        self.report("system calls of a save, with backups", self.save_calls(True), 16 + 2, 2)
        self.report("system calls of a save, without backups", self.save_calls(False), 8 + 2, 2)


MEASURES = ["first_frame", "peak_rss", "bytes_per_key", "syscalls_per_key", "exit_wait", "save_syscalls"]


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    bench = Bench(sys.argv[1], sys.argv[2])
    print(f"{'measure':<44} {'ours':>13} {'baseline':>13} {'ratio':>8}")
    for name in sys.argv[3:] or MEASURES:
        getattr(bench, name)()
    if bench.failed:
        print("missed: " + ", ".join(bench.failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
