/*
 * Owns the one SDL window, its OpenGL 3.3 core context and at most one open pad, all held in
 * file-level globals that the functions here share. SdlOpenWindow must succeed before the others
 * do anything useful. SdlCloseWindow undoes it and shuts down the SDL subsystems, and it is also
 * the cleanup path when context creation fails. SdlPumpEvents drains SDL's event queue each frame,
 * tracks focus in g_active and swaps pads as devices come and go. SdlReadKeys and SdlReadPad poll
 * the current keyboard and pad state into the kit's key array and a button bitmask, and SdlPresent
 * hands the drawable size to the renderer before swapping buffers.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <cstring>

#include "platform/files.h"
#include "platform/render_device.h"

namespace {

// Null whenever no window is open; SdlPresent and SdlSetTitle check g_window before they use it.
SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
// At most one of these two is non-null. A device SDL knows as a game controller is opened through
// the controller API, and any other device through the raw joystick API.
SDL_GameController* g_controller = nullptr;
SDL_Joystick* g_joystick = nullptr;
// Cleared on focus loss or minimize and set on focus gain or restore. SdlPumpEvents holds the game
// while it is false, unless told to run when inactive.
bool g_active = true;

// The window icon, drawn here so that it is part of the program: a red bullet on a dark disc.
void SetIcon(SDL_Window* window) {
  // Each pixel centre is measured from (16,16). A squared distance under 36 gives the inner
  // colour, under 121 the middle ring and under 240.25 the outer ring; beyond that the pixel is 0,
  // which is fully transparent under the alpha mask below. For the corner pixel (0,0), dx = dy =
  // -15.5 and d2 = 480.5, so it stays transparent.
  constexpr int kSize = 32;
  static uint32_t pixels[kSize * kSize];
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - 16.0f, dy = y + 0.5f - 16.0f;
      const float d2 = dx * dx + dy * dy;
      uint32_t c = 0;
      if (d2 < 6.0f * 6.0f) c = 0xFFFFFFFFu;
      else if (d2 < 11.0f * 11.0f) c = 0xFFE03040u;
      else if (d2 < 15.5f * 15.5f) c = 0xFF202040u;
      pixels[y * kSize + x] = c;
    }
  // The masks read each uint32_t as ARGB, with alpha in the top byte. If the surface cannot be
  // made, the window just keeps no icon.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceFrom(pixels, kSize, kSize, 32, kSize * 4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Opens the first device that opens at all. For a device SDL knows as a controller it tries the
// controller API first and falls back to the raw joystick at the same index. It does nothing while
// a pad is open, so repeated device-added events keep the current pad.
void OpenFirstPad() {
  if (g_controller || g_joystick) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) {
      g_controller = SDL_GameControllerOpen(i);
      if (g_controller) return;
    }
    g_joystick = SDL_JoystickOpen(i);
    if (g_joystick) return;
  }
}

// Clears both handles so the next OpenFirstPad searches again.
void ClosePad() {
  if (g_controller) SDL_GameControllerClose(g_controller);
  if (g_joystick) SDL_JoystickClose(g_joystick);
  g_controller = nullptr;
  g_joystick = nullptr;
}

// SDL scancodes to the kit's key codes (PC set-1).
int KitCodeOf(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 2 + (sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return 59 + (sc - SDL_SCANCODE_F1);
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return 1;
    case SDL_SCANCODE_0: return 11;
    case SDL_SCANCODE_MINUS: return 12;
    case SDL_SCANCODE_EQUALS: return 13;
    case SDL_SCANCODE_BACKSPACE: return 14;
    case SDL_SCANCODE_TAB: return 15;
    case SDL_SCANCODE_Q: return 16;
    case SDL_SCANCODE_W: return 17;
    case SDL_SCANCODE_E: return 18;
    case SDL_SCANCODE_R: return 19;
    case SDL_SCANCODE_T: return 20;
    case SDL_SCANCODE_Y: return 21;
    case SDL_SCANCODE_U: return 22;
    case SDL_SCANCODE_I: return 23;
    case SDL_SCANCODE_O: return 24;
    case SDL_SCANCODE_P: return 25;
    case SDL_SCANCODE_LEFTBRACKET: return 26;
    case SDL_SCANCODE_RIGHTBRACKET: return 27;
    case SDL_SCANCODE_RETURN: return 28;
    case SDL_SCANCODE_LCTRL: return 29;
    case SDL_SCANCODE_A: return 30;
    case SDL_SCANCODE_S: return 31;
    case SDL_SCANCODE_D: return 32;
    case SDL_SCANCODE_F: return 33;
    case SDL_SCANCODE_G: return 34;
    case SDL_SCANCODE_H: return 35;
    case SDL_SCANCODE_J: return 36;
    case SDL_SCANCODE_K: return 37;
    case SDL_SCANCODE_L: return 38;
    case SDL_SCANCODE_SEMICOLON: return 39;
    case SDL_SCANCODE_APOSTROPHE: return 40;
    case SDL_SCANCODE_GRAVE: return 41;
    case SDL_SCANCODE_LSHIFT: return 42;
    case SDL_SCANCODE_BACKSLASH: return 43;
    case SDL_SCANCODE_Z: return 44;
    case SDL_SCANCODE_X: return 45;
    case SDL_SCANCODE_C: return 46;
    case SDL_SCANCODE_V: return 47;
    case SDL_SCANCODE_B: return 48;
    case SDL_SCANCODE_N: return 49;
    case SDL_SCANCODE_M: return 50;
    case SDL_SCANCODE_COMMA: return 51;
    case SDL_SCANCODE_PERIOD: return 52;
    case SDL_SCANCODE_SLASH: return 53;
    case SDL_SCANCODE_RSHIFT: return 54;
    case SDL_SCANCODE_KP_MULTIPLY: return 55;
    case SDL_SCANCODE_LALT: return 56;
    case SDL_SCANCODE_SPACE: return 57;
    case SDL_SCANCODE_CAPSLOCK: return 58;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 69;
    case SDL_SCANCODE_SCROLLLOCK: return 70;
    case SDL_SCANCODE_KP_7: return 71;
    case SDL_SCANCODE_KP_8: return 72;
    case SDL_SCANCODE_KP_9: return 73;
    case SDL_SCANCODE_KP_MINUS: return 74;
    case SDL_SCANCODE_KP_4: return 75;
    case SDL_SCANCODE_KP_5: return 76;
    case SDL_SCANCODE_KP_6: return 77;
    case SDL_SCANCODE_KP_PLUS: return 78;
    case SDL_SCANCODE_KP_1: return 79;
    case SDL_SCANCODE_KP_2: return 80;
    case SDL_SCANCODE_KP_3: return 81;
    case SDL_SCANCODE_KP_0: return 82;
    case SDL_SCANCODE_KP_PERIOD: return 83;
    case SDL_SCANCODE_NONUSBACKSLASH: return 86;
    case SDL_SCANCODE_F11: return 87;
    case SDL_SCANCODE_F12: return 88;
    case SDL_SCANCODE_F13: return 100;
    case SDL_SCANCODE_F14: return 101;
    case SDL_SCANCODE_F15: return 102;
    case SDL_SCANCODE_INTERNATIONAL2: return 112;  // kana
    case SDL_SCANCODE_INTERNATIONAL4: return 121;  // convert
    case SDL_SCANCODE_INTERNATIONAL5: return 123;  // no convert
    case SDL_SCANCODE_INTERNATIONAL3: return 125;  // yen
    case SDL_SCANCODE_KP_EQUALS: return 141;
    case SDL_SCANCODE_KP_ENTER: return 156;
    case SDL_SCANCODE_RCTRL: return 157;
    case SDL_SCANCODE_KP_DIVIDE: return 181;
    case SDL_SCANCODE_PRINTSCREEN: return 183;
    case SDL_SCANCODE_RALT: return 184;
    case SDL_SCANCODE_PAUSE: return 197;
    case SDL_SCANCODE_HOME: return 199;
    case SDL_SCANCODE_UP: return 200;
    case SDL_SCANCODE_PAGEUP: return 201;
    case SDL_SCANCODE_LEFT: return 203;
    case SDL_SCANCODE_RIGHT: return 205;
    case SDL_SCANCODE_END: return 207;
    case SDL_SCANCODE_DOWN: return 208;
    case SDL_SCANCODE_PAGEDOWN: return 209;
    case SDL_SCANCODE_INSERT: return 210;
    case SDL_SCANCODE_DELETE: return 211;
    case SDL_SCANCODE_LGUI: return 219;
    case SDL_SCANCODE_RGUI: return 220;
    case SDL_SCANCODE_APPLICATION: return 221;
    default: return -1;
  }
}

}  // namespace

bool SdlOpenWindow(const SdlWindowSettings& settings, std::string& failure) {
  // Video and events are required. If they fail, nothing is left to clean up, and SDL's error text
  // is reported.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    failure = std::string("no usable video driver (") + SDL_GetError() + ")";
    return false;
  }
  SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);  // no pad support is not fatal
  // These attributes must be set before the window and context are created to take effect.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Fullscreen uses the desktop resolution instead of a mode change. The window is resizable
  // either way, which is why SdlPresent reads the drawable size every frame.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const std::string title = NarrowToUtf8(settings.title);
  g_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                              settings.height, flags);
  if (!g_window) {
    failure = std::string("no window could be opened (") + SDL_GetError() + ")";
    // Quits all four subsystems, including the pad ones, even if those failed to start.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    return false;
  }
  g_context = SDL_GL_CreateContext(g_window);
  if (!g_context) {
    failure = std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")";
    // Destroys the window and quits the subsystems, leaving the state as it was before the call.
    SdlCloseWindow();
    return false;
  }
  SDL_GL_SetSwapInterval(0);  // the game's own limiter paces the frames
  SetIcon(g_window);
  // A pad already plugged in is picked up here; pads that arrive later come through SdlPumpEvents.
  OpenFirstPad();
  // Starts active so the first pump does not hold the game before any focus event arrives.
  g_active = true;
  return true;
}

void SdlCloseWindow() {
  ClosePad();
  if (g_context) SDL_GL_DeleteContext(g_context);
  if (g_window) SDL_DestroyWindow(g_window);
  g_context = nullptr;
  g_window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

void SdlSetTitle(const std::wstring& title) {
  if (g_window) SDL_SetWindowTitle(g_window, NarrowToUtf8(title).c_str());
}

bool SdlPumpEvents(bool run_when_inactive) {
  for (;;) {
    SDL_Event event;
    // Every queued event is handled before the active check, so focus changes in one batch settle
    // g_active first.
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        // Quit or close returns false at once and leaves any later events queued for the next
        // call.
        case SDL_QUIT:
          return false;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            g_active = false;
          if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_RESTORED)
            g_active = true;
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
          break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_JOYDEVICEADDED:
          OpenFirstPad();
          break;
        // Any removal drops the current pad, even when a different device left, and then reopens
        // the first available one.
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEREMOVED:
          ClosePad();
          OpenFirstPad();
          break;
        default:
          break;
      }
    }
    // An inactive window holds the game still until it is active again or closed.
    if (g_active || run_when_inactive) return true;
    // Wakes on the next event or after 100 ms, then drains the queue again.
    SDL_WaitEventTimeout(nullptr, 100);
  }
}

int SdlPresent(bool pixel_exact) {
  if (!g_window) return -1;
  int w = 0, h = 0;
  // The drawable size is in pixels and can differ from the window size after a resize or on
  // high-DPI displays. A renderer failure returns -1 without swapping.
  SDL_GL_GetDrawableSize(g_window, &w, &h);
  if (RenderPresentTarget(w, h, pixel_exact) != 0) return -1;
  SDL_GL_SwapWindow(g_window);
  return 0;
}

int SdlQuestionBox(const std::wstring& caption, const std::wstring& question) {
  const std::string title = NarrowToUtf8(caption), message = NarrowToUtf8(question);
  // The id of the pressed button is returned unchanged. Return picks the first button and Escape
  // the last.
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 6, "Yes"},
      {0, 7, "No"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "Cancel"},
  };
  const SDL_MessageBoxData data = {SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), message.c_str(), 3, buttons,
                                   nullptr};
  int answer = 7;
  // Without a display the box cannot be shown: a window is the safe choice.
  if (SDL_ShowMessageBox(&data, &answer) != 0) return 7;
  return answer;
}

void SdlReadKeys(uint8_t keys[256]) {
  // Every key starts released, and each pressed scancode with a kit code gets 0x80.
  std::memset(keys, 0, 256);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (!state) return;
  for (int sc = 0; sc < count; ++sc) {
    if (!state[sc]) continue;
    const int code = KitCodeOf(static_cast<SDL_Scancode>(sc));
    if (code >= 0) keys[code] = 0x80;
  }
}

int SdlReadPad() {
  // About half of the signed 16-bit axis range: a stick pushed to 20000 passes it, while 15000
  // counts as centred.
  constexpr int kDeadZone = 16000;
  // Bits 0–3 are down, left, right and up; bits 4–15 hold up to twelve buttons in a fixed order.
  // The stick and the d-pad or hat feed the same direction bits.
  int bits = 0;
  if (g_controller) {
    auto axis = [](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(g_controller, a); };
    auto button = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(g_controller, b) != 0; };
    // SDL's Y axis grows downward, so a positive LEFTY means down.
    if (axis(SDL_CONTROLLER_AXIS_LEFTY) > kDeadZone || button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= 1 << 0;
    if (axis(SDL_CONTROLLER_AXIS_LEFTX) < -kDeadZone || button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= 1 << 1;
    if (axis(SDL_CONTROLLER_AXIS_LEFTX) > kDeadZone || button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= 1 << 2;
    if (axis(SDL_CONTROLLER_AXIS_LEFTY) < -kDeadZone || button(SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= 1 << 3;
    const SDL_GameControllerButton order[] = {
        SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,           SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,       SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_GUIDE,       SDL_CONTROLLER_BUTTON_MISC1};
    for (int i = 0; i < 12; ++i)
      if (button(order[i])) bits |= 1 << (4 + i);
    // A controller is read only through the controller API; the joystick branch runs only when no
    // controller is open.
    return bits;
  }
  if (g_joystick) {
    const int axes = SDL_JoystickNumAxes(g_joystick);
    // Axes and hat are read only if the device has them, so missing ones count as centred. Buttons
    // past the twelfth are ignored.
    const Sint16 x = axes > 0 ? SDL_JoystickGetAxis(g_joystick, 0) : 0;
    const Sint16 y = axes > 1 ? SDL_JoystickGetAxis(g_joystick, 1) : 0;
    const Uint8 hat = SDL_JoystickNumHats(g_joystick) > 0 ? SDL_JoystickGetHat(g_joystick, 0) : 0;
    if (y > kDeadZone || (hat & SDL_HAT_DOWN)) bits |= 1 << 0;
    if (x < -kDeadZone || (hat & SDL_HAT_LEFT)) bits |= 1 << 1;
    if (x > kDeadZone || (hat & SDL_HAT_RIGHT)) bits |= 1 << 2;
    if (y < -kDeadZone || (hat & SDL_HAT_UP)) bits |= 1 << 3;
    const int buttons = SDL_JoystickNumButtons(g_joystick);
    for (int i = 0; i < buttons && i < 12; ++i)
      if (SDL_JoystickGetButton(g_joystick, i)) bits |= 1 << (4 + i);
  }
  return bits;
}
