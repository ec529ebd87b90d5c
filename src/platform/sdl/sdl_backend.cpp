#include "platform/sdl/sdl_backend.h"

#include <signal.h>

#include <csignal>
#include <cstdio>

#include "platform/keys.h"
#include "platform/sdl/sdl_keymap.h"

namespace plat {
namespace {

// Ctrl-C and a polite kill end the game like the quit message; the window's
// close box does not (the game ends through its own menus).
volatile std::sig_atomic_t g_signalled = 0;
void OnSignal(int) { g_signalled = 1; }

int16_t ScaleAxis(Sint16 v) {
  int scaled = v * 127 / 32767;
  return static_cast<int16_t>(scaled < -127 ? -127 : scaled > 127 ? 127 : scaled);
}

}  // namespace

SdlBackend::SdlBackend() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0");
  SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS);
  perfFrequency_ = SDL_GetPerformanceFrequency();
  perfBase_ = SDL_GetPerformanceCounter();
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

SdlBackend::~SdlBackend() {
  CloseAudio();
  CloseVideo();
  CloseWindow();
  for (SDL_Joystick*& j : joy_) {
    if (j != nullptr) SDL_JoystickClose(j);
    j = nullptr;
  }
  SDL_Quit();
}

bool SdlBackend::OpenWindow(const char* title) {
  if (window_ != nullptr) return true;
  if (!videoInit_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "pulsoria: no display: %s\n", SDL_GetError());
      return false;
    }
    videoInit_ = true;
  }
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                             kScreenHeight, SDL_WINDOW_SHOWN);
  if (window_ == nullptr) {
    std::fprintf(stderr, "pulsoria: cannot open the window: %s\n", SDL_GetError());
    return false;
  }
  // The keys are game keys: no input-method composition in this window.
  SDL_StopTextInput();
  OpenJoypads();
  return true;
}

void SdlBackend::SetWindowIcon(const uint32_t* argb, int width, int height) {
  if (window_ == nullptr) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height,
                                                      32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return;
  SDL_SetWindowIcon(window_, s);
  SDL_FreeSurface(s);
}

void SdlBackend::CloseWindow() {
  CloseVideo();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void SdlBackend::OpenJoypads() {
  if (!joyInit_) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    joyInit_ = true;
  }
  joyCount_ = 0;
  int n = SDL_NumJoysticks();
  for (int i = 0; i < n && joyCount_ < kMaxJoypads; ++i) {
    SDL_Joystick* j = SDL_JoystickOpen(i);
    if (j != nullptr) joy_[static_cast<size_t>(joyCount_++)] = j;
  }
}

void SdlBackend::RefreshKeyState() {
  int n = 0;
  const Uint8* state = SDL_GetKeyboardState(&n);
  vkDown_.fill(false);
  for (int sc = 0; sc < n; ++sc) {
    if (state[sc] == 0) continue;
    int vk = VirtualKeyFromScancode(static_cast<SDL_Scancode>(sc));
    if (vk != 0) vkDown_[static_cast<size_t>(vk)] = true;
  }
  auto side = [&](SDL_Scancode sc, int vk) {
    if (sc < n && state[sc] != 0) vkDown_[static_cast<size_t>(vk)] = true;
  };
  side(SDL_SCANCODE_LSHIFT, VK_LSHIFT);
  side(SDL_SCANCODE_RSHIFT, VK_RSHIFT);
  side(SDL_SCANCODE_LCTRL, VK_LCONTROL);
  side(SDL_SCANCODE_RCTRL, VK_RCONTROL);
  side(SDL_SCANCODE_LALT, VK_LMENU);
  side(SDL_SCANCODE_RALT, VK_RMENU);
}

bool SdlBackend::Pump(PumpEvents* events) {
  if (events != nullptr) *events = PumpEvents{};
  SDL_Event e;
  const uint64_t nowUs = MicroTime();
  const Uint32 nowTicks = SDL_GetTicks();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat != 0) break;
        int vk = VirtualKeyFromScancode(e.key.keysym.scancode);
        if (vk == 0) break;
        // SDL stamps events in milliseconds of its own tick count: place the
        // press on our clock by its age.
        uint64_t age = static_cast<uint64_t>(static_cast<Uint32>(nowTicks - e.key.timestamp)) * 1000;
        KeyEvent k{static_cast<uint8_t>(vk), e.type == SDL_KEYDOWN, age < nowUs ? nowUs - age : 0};
        if (eventCount_ == kEventRing) {  // nobody reads them: drop the oldest
          eventHead_ = (eventHead_ + 1) % kEventRing;
          --eventCount_;
        }
        events_[(eventHead_ + eventCount_++) % kEventRing] = k;
        break;
      }
      case SDL_MOUSEMOTION:
        if (events != nullptr) events->mouseMoved = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && events != nullptr) events->activated = true;
        break;
      default:
        break;  // SDL_QUIT from the close box is ignored
    }
  }
  RefreshKeyState();
  if (g_signalled) quitPosted_ = true;
  return !quitPosted_;
}

void SdlBackend::PostQuit() { quitPosted_ = true; }

void SdlBackend::ShowMessage(const char* text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "", text, window_) != 0) {
    std::fprintf(stderr, "pulsoria: %s\n", text);
  }
}

bool SdlBackend::OpenVideo(const VideoMode& mode) {
  if (window_ == nullptr) return false;
  CloseVideo();
  // The renderer first: making it may re-create the window, which would lose
  // a geometry set before.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Only some drivers (KMSDRM, Wayland, Raspberry Pi) let us pick the depth of
  // the swap chain; the others keep their own.
  SDL_SetHint(SDL_HINT_VIDEO_DOUBLE_BUFFER, mode.tripleBuffer ? "0" : "1");
  Uint32 flags = SDL_RENDERER_ACCELERATED | (mode.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) return false;
  // The 640 x 480 picture keeps its shape: scaled to fit, black bars around.
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (texture_ == nullptr) {
    CloseVideo();
    return false;
  }

  if (mode.fullscreen) {
    // Cover the display as a borderless window first: without a window
    // manager (a bare X server) the full-screen request alone changes nothing.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    }
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      CloseVideo();
      return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, kScreenWidth, kScreenHeight);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowCursor(SDL_ENABLE);
  }
  return true;
}

void SdlBackend::CloseVideo() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void SdlBackend::Present(const uint16_t* pixels, int pitch) {
  if (renderer_ == nullptr || texture_ == nullptr) return;
  SDL_UpdateTexture(texture_, nullptr, pixels, pitch * 2);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

uint64_t SdlBackend::MicroTime() {
  uint64_t ticks = SDL_GetPerformanceCounter() - perfBase_;
  // Split to keep the multiplication inside 64 bits for long runs.
  return ticks / perfFrequency_ * 1000000 + ticks % perfFrequency_ * 1000000 / perfFrequency_;
}

void SdlBackend::WaitUntil(uint64_t us) {
  while (MicroTime() < us) {
  }
}

void SdlBackend::Sleep(int ms) {
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

bool SdlBackend::KeyDown(int vk) {
  if (vk <= 0 || vk > 255) return false;
  return vkDown_[static_cast<size_t>(vk)];
}

bool SdlBackend::NextKeyEvent(KeyEvent* event) {
  if (eventCount_ == 0) return false;
  *event = events_[eventHead_];
  eventHead_ = (eventHead_ + 1) % kEventRing;
  --eventCount_;
  return true;
}

int SdlBackend::JoyCount() { return joyCount_; }

bool SdlBackend::JoyRead(int pad, JoyState* state) {
  if (pad < 0 || pad >= joyCount_) return false;
  SDL_Joystick* j = joy_[static_cast<size_t>(pad)];
  if (j == nullptr || !SDL_JoystickGetAttached(j)) return false;
  *state = JoyState{};
  if (SDL_JoystickNumAxes(j) >= 2) {
    state->x = ScaleAxis(SDL_JoystickGetAxis(j, 0));
    state->y = ScaleAxis(SDL_JoystickGetAxis(j, 1));
  }
  // Pads whose direction keys are a hat (most of today's) steer the axes too.
  if (SDL_JoystickNumHats(j) > 0 && state->x == 0 && state->y == 0) {
    Uint8 hat = SDL_JoystickGetHat(j, 0);
    if (hat & SDL_HAT_LEFT) state->x = -127;
    if (hat & SDL_HAT_RIGHT) state->x = 127;
    if (hat & SDL_HAT_UP) state->y = -127;
    if (hat & SDL_HAT_DOWN) state->y = 127;
  }
  int buttons = SDL_JoystickNumButtons(j);
  for (int b = 0; b < kJoyButtons && b < buttons; ++b) {
    state->buttons[b] = SDL_JoystickGetButton(j, b) ? 1 : 0;
  }
  return true;
}

void SdlBackend::AudioThunk(void* self, Uint8* stream, int bytes) {
  auto* b = static_cast<SdlBackend*>(self);
  const int frames = bytes / 4;
  b->audioClock_.Callback(b->MicroTime(), b->framesHanded_, frames);
  b->audioCallback_(b->audioUser_, reinterpret_cast<int16_t*>(stream), frames, b->framesHanded_);
  b->framesHanded_ += frames;
}

bool SdlBackend::OpenAudio(int rate, int frames, AudioCallback callback, void* user,
                           AudioFormat* got) {
  CloseAudio();
  if (callback == nullptr) return false;
  bool ready = SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_AudioSpec want{}, have{};
  want.freq = rate > 0 ? rate : 44100;
  if (ready && rate == 0) {
    SDL_AudioSpec device{};
    if (SDL_GetDefaultAudioInfo(nullptr, &device, 0) == 0 && device.freq > 0) want.freq = device.freq;
  }
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(frames);
  want.callback = &SdlBackend::AudioThunk;
  want.userdata = this;
  audioCallback_ = callback;
  audioUser_ = user;
  // Only the sample count may differ from what we ask: SDL converts the rest.
  if (ready) audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (audio_ == 0 && SDL_getenv("SDL_AUDIODRIVER") == nullptr) {
    // A machine without a sound card (a server, a remote session) still runs
    // the game: the mixer then plays into SDL's silent device at the same pace.
    std::fprintf(stderr, "pulsoria: no sound device (%s): playing without sound\n", SDL_GetError());
    if (ready) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    }
  }
  if (audio_ == 0) return false;
  framesHanded_ = 0;
  audioClock_.Start(have.freq);
  SDL_PauseAudioDevice(audio_, 0);
  // The first callbacks lock the frame counter to the clock; a device that
  // does not call back by the deadline gets the largest latency.
  const uint64_t deadline = MicroTime() + kAudioLockWaitUs;
  while (!audioClock_.Locked() && MicroTime() < deadline) SDL_Delay(2);
  const int latency = audioClock_.Locked() ? audioClock_.LatencyFrames() : 2 * have.samples;
  std::fprintf(stderr, "pulsoria: sound %d Hz, buffer %d frames, output latency %d frames (%.1f ms)\n", have.freq,
               have.samples, latency, 1000.0 * latency / have.freq);
  if (got != nullptr) *got = AudioFormat{have.freq, have.samples, latency};
  return true;
}

int64_t SdlBackend::AudioFrameAt(uint64_t us) { return audio_ != 0 ? audioClock_.FrameAt(us) : 0; }

void SdlBackend::CloseAudio() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
}

void SdlBackend::LockAudio() {
  if (audio_ != 0) SDL_LockAudioDevice(audio_);
}

void SdlBackend::UnlockAudio() {
  if (audio_ != 0) SDL_UnlockAudioDevice(audio_);
}

}  // namespace plat
