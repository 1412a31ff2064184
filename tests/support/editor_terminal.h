// The editors' end-to-end runs in a real terminal (tmux): a demo game made
// for the run, the edition's program opened on it, and the way out that
// every such run takes after its change (accept, leave the game with
// backups, end the program), with what to compare the files with after it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "platform/tmux_harness.h"
#include "support/fixture.h"

// A program of the build.
inline std::string built_program(const char *name)
{
    const char *dir = std::getenv("VANTO_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

// The demo install of an edition ("tftd" or "ufo", this one's by default)
// made in dir: the game path of its GAME_1, empty when it could not be made.
inline std::string make_demo_game(const std::string &dir, const char *of = edition::is_tftd ? "tftd" : "ufo")
{
    const std::string command = built_program("mkdemo") + " " + of + " '" + dir + "' >/dev/null";
    return std::system(command.c_str()) == 0 ? dir + "/GAME_1/" : "";
}

// The edition's editor started on game in an 80 x 25 terminal, at its edit
// options menu.
inline ::testing::AssertionResult open_editor(tmux_session &s, const std::string &game)
{
    const char *program = edition::is_tftd ? "vantosea" : "vantosky";
    if (!tmux_start(s, tmux_quote(built_program(program)) + " " + tmux_quote(game), 80, 25, "ESCDELAY=10"))
        return ::testing::AssertionFailure() << "the terminal did not start";
    if (!tmux_wait_for(s, "Edit Options"))
        return ::testing::AssertionFailure() << tmux_capture(s);
    return ::testing::AssertionSuccess();
}

// From the edit options menu of a changed game: out of it, backups made,
// past the pause, out of the selection menu; the program ends with status
// 0 and the terminal's modes as they were.
inline ::testing::AssertionResult save_and_quit(tmux_session &s)
{
    const struct {
        const char *keys, *then;
    } steps[] = {
        {"Escape", "Make backups of all changed files?"},
        {"y", "-- Pause --"},
        {"Space", "Saved Games Selection"},
    };
    for (const auto &step : steps) {
        tmux_send_keys(s, step.keys);
        if (!tmux_wait_for(s, step.then))
            return ::testing::AssertionFailure() << "no \"" << step.then << "\" after " << step.keys << ":\n"
                                                 << tmux_capture(s);
    }
    tmux_send_keys(s, "Escape");
    int status = -1;
    if (!tmux_wait_exit(s, &status))
        return ::testing::AssertionFailure() << "the program did not end";
    if (status != 0)
        return ::testing::AssertionFailure() << "exit status " << status;
    if (tmux_modes(s) != TMUX_MODES_NORMAL)
        return ::testing::AssertionFailure() << "modes " << tmux_modes(s);
    return ::testing::AssertionSuccess();
}

// From an editor holding a change: Enter, then save_and_quit.
inline ::testing::AssertionResult accept_save_and_quit(tmux_session &s)
{
    tmux_send_keys(s, "Enter");
    if (!tmux_wait_for(s, "Data has been changed."))
        return ::testing::AssertionFailure() << "no change noted after Enter:\n" << tmux_capture(s);
    return save_and_quit(s);
}
