#include "ui/mouse.h"

#include "platform/backend.h"
#include "ui/keybd.h"

namespace {

// The driver's side: what the terminal's reports tell.
struct {
    bool present = false;
    bool busy = false;
    uint8_t cellx = 0, celly = 0;  // cell of the last report
    uint8_t buttons = 0;           // held
    uint8_t latched = 0;           // pressed since last asked, maybe released already
    int16_t mick_h = 0, mick_v = 0;
    uint16_t handler_mask = 0;
    mouse_handler handler = nullptr;
    // Press and release counts and positions per button (left, right, middle).
    int16_t presses[3] = {}, releases[3] = {};
    int16_t press_x[3] = {}, press_y[3] = {}, release_x[3] = {}, release_y[3] = {};
    int16_t sens_h = 50, sens_v = 50, sens_threshold = 50;
    uint32_t press_reports = 0;  // every press of any button, for mouse_wait
} drv;

int16_t virtual_x() { return static_cast<int16_t>((drv.cellx ? drv.cellx - 1 : 0) * mtox); }
int16_t virtual_y() { return static_cast<int16_t>((drv.celly ? drv.celly - 1 : 0) * mtoy); }

void library_event(uint16_t mask, uint16_t, int16_t vx, int16_t vy)
{
    if (drv.busy)
        return;
    drv.busy = true;
    if (mask & 1) {
        vmousex = vx;
        vmousey = vy;
        mousex = static_cast<int16_t>(vx / mtox + 1);
        mousey = static_cast<int16_t>(vy / mtoy + 1);
        mouse_alt = mouse_ctrl = mouse_shift = 0;
    }
    if (mask & ~1) {
        mouse_shift = static_cast<int16_t>(kb_chktoggle(KB_RSHIFT) | kb_chktoggle(KB_LSHIFT));
        mouse_ctrl = static_cast<int16_t>(kb_chktoggle(KB_CTRL));
        mouse_alt = static_cast<int16_t>(kb_chktoggle(KB_ALT));
    }
    drv.busy = false;
}

// The button information of mouse_make and mouse_break; button is 0 left,
// 1 right, 2 middle as the driver numbers them.
int button_info(int button, int16_t *counts, int16_t *xs, int16_t *ys, int16_t *count, int16_t *x, int16_t *y)
{
    if (!drv.present || button < 0 || button > 2) {
        *count = *x = *y = 0;
        return drv.present ? drv.buttons : 0;
    }
    kb_service();
    int state = drv.buttons;
    *count = counts[button];
    *x = xs[button];
    *y = ys[button];
    counts[button] = 0;
    return state;
}

// The buttons of mask held now, or pressed since they were last asked for:
// a click whose press and release arrived together still counts once.
int pressed(int mask)
{
    if (!drv.present)
        return 0;
    kb_service();
    int state = (drv.buttons | drv.latched) & mask;
    drv.latched = static_cast<uint8_t>(drv.latched & ~mask);
    return state;
}

// Every switch to the headless backend starts with no mouse state.
[[maybe_unused]] const bool reset_at_switch = (headless_on_reset(mouse_forget), true);

}  // namespace

int16_t mbuttons = 0;
int16_t mousex = 0, mousey = 0;
int16_t vmousex = 0, vmousey = 0;
int16_t mtox = 8, mtoy = 8;
int16_t mouse_shift = 0, mouse_ctrl = 0, mouse_alt = 0;
uint16_t sub_callmask = 0x1F;
mouse_handler mouse_fcnptr = library_event;

void mouse_report(uint8_t x, uint8_t y, uint8_t buttons, uint8_t mods)
{
    kb_set_shift_state(mods);
    if (!drv.present)
        return;
    uint16_t mask = 0;
    if (x != drv.cellx || y != drv.celly) {
        // Terminals repeat reports for the same cell: only a new cell moves.
        mask |= 1;
        drv.mick_h = static_cast<int16_t>(drv.mick_h + (x - drv.cellx) * mtox);
        drv.mick_v = static_cast<int16_t>(drv.mick_v + (y - drv.celly) * mtoy);
        drv.cellx = x;
        drv.celly = y;
    }
    static constexpr uint8_t bits[3] = {1, 2, 4};
    static constexpr uint16_t press_bits[3] = {2, 8, 32}, release_bits[3] = {4, 16, 64};
    for (int i = 0; i < 3; i++) {
        if (!((drv.buttons ^ buttons) & bits[i]))
            continue;
        bool pressed = buttons & bits[i];
        mask |= pressed ? press_bits[i] : release_bits[i];
        if (pressed) {
            drv.latched |= bits[i];
            drv.press_reports++;
        }
        int16_t *counts = pressed ? drv.presses : drv.releases;
        counts[i]++;
        (pressed ? drv.press_x : drv.release_x)[i] = virtual_x();
        (pressed ? drv.press_y : drv.release_y)[i] = virtual_y();
    }
    drv.buttons = buttons;
    if (drv.handler && (mask & drv.handler_mask))
        drv.handler(mask, drv.buttons, virtual_x(), virtual_y());
}

void mouse_forget()
{
    drv = {};
    mbuttons = mousex = mousey = vmousex = vmousey = 0;
    mtox = mtoy = 8;
    mouse_shift = mouse_ctrl = mouse_alt = 0;
}

int mouse_reset()
{
    drv.present = host_detect().mouse;
    drv.handler = nullptr;
    drv.handler_mask = 0;
    if (!drv.present) {
        mbuttons = 0;
        return 0;
    }
    mtox = mtoy = 8;  // the cell size of an 80-column text mode
    int16_t x, y;
    get_mouse_xy(&x, &y);
    mbuttons = 3;
    return mbuttons;
}

void mouse_init()
{
    if (mouse_reset())
        set_subroutine(sub_callmask, mouse_fcnptr);
}

void mouse_deinit()
{
    drv.present = false;
    drv.handler = nullptr;
    drv.handler_mask = 0;
}

int any_pressed() { return pressed(7); }
int lb_pressed() { return pressed(1); }
int rb_pressed() { return pressed(2); }
int mb_pressed() { return pressed(4); }

void get_mouse_xy(int16_t *x, int16_t *y)
{
    if (!drv.present)
        return;
    kb_service();
    *x = vmousex = virtual_x();
    *y = vmousey = virtual_y();
    mousex = static_cast<int16_t>(*x / mtox + 1);
    mousey = static_cast<int16_t>(*y / mtoy + 1);
}

void set_mouse_xy(int16_t x, int16_t y)
{
    // The pointer stays where the user has it; the position is ours until the
    // next report.
    if (!drv.present)
        return;
    drv.cellx = static_cast<uint8_t>(x / mtox + 1);
    drv.celly = static_cast<uint8_t>(y / mtoy + 1);
}

void get_mickeys(int16_t *h, int16_t *v)
{
    *h = *v = 0;
    if (!drv.present)
        return;
    kb_service();
    *h = drv.mick_h;
    *v = drv.mick_v;
    drv.mick_h = drv.mick_v = 0;
}

int mouse_wait(int mask)
{
    // A release the terminal never sends must not hold the keyboard: a key
    // ends the wait, and the buttons count as released; so does another
    // press, which is the next click.
    const uint32_t presses = drv.press_reports;
    while (any_pressed() & mask) {
        if (kb_keywaiting()) {
            drv.buttons = static_cast<uint8_t>(drv.buttons & ~mask);
            drv.latched = static_cast<uint8_t>(drv.latched & ~mask);
            break;
        }
        if (drv.press_reports != presses)
            break;
        host_wait_event(-1);
        kb_service();
    }
    return mask;
}

int mouse_make(int button, int16_t *count, int16_t *x, int16_t *y)
{
    return button_info(button, drv.presses, drv.press_x, drv.press_y, count, x, y);
}

int mouse_break(int button, int16_t *count, int16_t *x, int16_t *y)
{
    return button_info(button, drv.releases, drv.release_x, drv.release_y, count, x, y);
}

// Services the terminal has no equivalent for; the terminal draws its own
// pointer, always.
void mouse_cursor(uint8_t) {}
void mouse_hrange(int16_t, int16_t) {}
void mouse_vrange(int16_t, int16_t) {}
void define_gcursor(int16_t, int16_t, const void *) {}
void define_tscursor(uint16_t, uint16_t) {}
void define_thcursor(int16_t, int16_t) {}
void mouse_lpen(int16_t) {}
void define_mickeypixel(int16_t, int16_t) {}
void mouse_dblspd(int16_t) {}
int set_alt_handler(uint16_t, mouse_handler) { return 0; }

int set_subroutine(uint16_t mask, mouse_handler fn)
{
    if (!drv.present)
        return 0;
    drv.handler_mask = mask;
    drv.handler = fn;
    return 1;
}

void set_msens(int16_t h, int16_t v, int16_t threshold)
{
    if (!drv.present)
        return;
    drv.sens_h = h;
    drv.sens_v = v;
    drv.sens_threshold = threshold;
}

void get_msens(int16_t *h, int16_t *v, int16_t *threshold)
{
    if (!drv.present)
        return;
    *h = drv.sens_h;
    *v = drv.sens_v;
    *threshold = drv.sens_threshold;
}

int get_mouse_version(int16_t *version, int16_t *type, int16_t *irq)
{
    if (!drv.present)
        return -1;
    *version = 0x0100;  // the terminal's reports stand in for a driver 1.0
    *type = 0;
    *irq = 0;
    return 0;
}

int mouse_driverinfo() { return 0; }

void get_masks(int16_t *a, int16_t *b, int16_t *c, int16_t *d) { *a = *b = *c = *d = 0; }
