/*
 * Fills in window descriptions for message and input boxes and hands them to msgbox and input_box.
 * The colours and helpwin are shared globals, so init_box_colours has to run before a help or
 * input box is shown.
 */
#include "ui/dialogs.h"

#include "ui/lineedit.h"
#include "ui/video.h"

uint8_t info_wa, info_ba;
uint8_t err_wa, err_ba;
uint8_t input_wa, input_ba;
uint8_t help_wa, help_ba;
windim helpwin;

void init_box_colours()
{
    input_wa = 0x5E;
    input_ba = 0x57;
    help_wa = 0x7F;
    help_ba = 0x70;
    err_ba = err_wa = 0x4E;
    info_wa = 0x1B;
    info_ba = 0x17;
    // Follows the colour assignments because helpwin takes the values help_ba and help_wa hold
    // now.
    init_windim(&helpwin, {0, 0, 0, 0, 1, help_ba, help_wa, 1, 0});
}

std::string box_literal(std::string_view text)
{
    // For example, "5%" becomes "5%%", which con_putmsg folds back to one '%'.
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

int dispbox(const char *text, int mode, uint8_t ba, uint8_t wa)
{
    helpwin.x0 = helpwin.y0 = 0;
    windim w;
    if (mode == DISPBOX_HELP)
        w = helpwin;
    else
        init_windim(&w, {0, 0, 0, 0, 1, ba, wa, 1, MSGBOX_TIMED});
    if (mode == DISPBOX_ERROR)
        errtone();
    return msgbox(text, &w);
}

int get_input(const char *prompt, char *buffer, int max_len, const char *help, uint32_t flags)
{
    windim w;
    init_windim(&w, {10, 10, 0, 0, 1, input_ba, input_wa, 1, 1});
    edit_field field{};
    field.flags = flags;
    field.buffer = buffer;
    field.width = static_cast<uint16_t>(max_len);
    field.help = help;
    field.help_win = &helpwin;
    return input_box(prompt, nullptr, &field, &w);
}
