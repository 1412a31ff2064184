// The mouse driver's services over the terminal's mouse reports. The state
// is what the driver's event routine keeps: the pointer cell of the last
// movement, the buttons held, the motion since the last read and the Shift,
// Ctrl and Alt states at the last button event. Without mouse reports every
// service is a no-op and mbuttons is 0.
#pragma once

#include <cstdint>

extern int16_t mbuttons;                            // 0 without a mouse, else 1-3
extern int16_t mousex, mousey;                      // pointer cell, 1-based
extern int16_t vmousex, vmousey;                    // pointer in virtual coordinates
extern int16_t mtox, mtoy;                          // virtual units per cell
extern int16_t mouse_shift, mouse_ctrl, mouse_alt;  // at the last button event
extern uint16_t sub_callmask;                       // events the event routine is called for

// The event routine: mask bit 0 movement, bits 1-4 left press, left release,
// right press, right release (bits 5, 6 middle press and release); buttons
// held and the virtual position after the event.
using mouse_handler = void (*)(uint16_t mask, uint16_t buttons, int16_t vx, int16_t vy);
extern mouse_handler mouse_fcnptr;

int mouse_reset();
void mouse_init();
void mouse_deinit();
void mouse_cursor(uint8_t on);
int any_pressed();
int lb_pressed();
int rb_pressed();
int mb_pressed();
void get_mouse_xy(int16_t *x, int16_t *y);
void set_mouse_xy(int16_t x, int16_t y);
void get_mickeys(int16_t *h, int16_t *v);
// Waits until the buttons of mask are released, a key is waiting (the
// buttons then count as released) or another press arrives; returns mask.
int mouse_wait(int mask);
int mouse_make(int button, int16_t *count, int16_t *x, int16_t *y);
int mouse_break(int button, int16_t *count, int16_t *x, int16_t *y);
void mouse_hrange(int16_t min, int16_t max);
void mouse_vrange(int16_t min, int16_t max);
void define_gcursor(int16_t hot_x, int16_t hot_y, const void *masks);
void define_tscursor(uint16_t screen_mask, uint16_t cursor_mask);
void define_thcursor(int16_t first, int16_t last);
void mouse_lpen(int16_t on);
void define_mickeypixel(int16_t h, int16_t v);
int set_subroutine(uint16_t mask, mouse_handler fn);
void mouse_dblspd(int16_t threshold);
int set_alt_handler(uint16_t mask, mouse_handler fn);
void set_msens(int16_t h, int16_t v, int16_t threshold);
void get_msens(int16_t *h, int16_t *v, int16_t *threshold);
int get_mouse_version(int16_t *version, int16_t *type, int16_t *irq);
int mouse_driverinfo();
void get_masks(int16_t *a, int16_t *b, int16_t *c, int16_t *d);

// The host layer's entry for a decoded mouse report: turns it into the
// driver's event (movement when the cell changed, button bits for each
// change) and calls the installed event routine.
void mouse_report(uint8_t x, uint8_t y, uint8_t buttons, uint8_t mods);
// Forgets all mouse state (as before mouse_init); every switch to the
// headless backend does it too.
void mouse_forget();
