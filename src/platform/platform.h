// The seam between the game and the operating system.
//
// Everything the game needs from the machine (window, key state, clocks, the
// presented frame, the audio device, joypads, message boxes) goes through one
// Backend. Two backends exist: SDL2 for the real game and a headless one with a
// virtual clock and scripted input for tests and reproducible runs. Game modules
// include this header, never SDL.
#pragma once

#include <cstdint>
#include <memory>

namespace plat {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kMaxJoypads = 8;
constexpr int kJoyButtons = 32;

// One key going down or up, stamped with the monotonic clock (MicroTime) of the
// moment it happened, so a press can be judged at its own time.
struct KeyEvent {
  uint8_t vk;       // Windows virtual-key code
  bool down;
  uint64_t timeUs;  // MicroTime() at the press
};

// One joypad as the game sees it: axes in -127..127, 32 buttons (1 = pressed).
struct JoyState {
  int32_t x;
  int32_t y;
  uint8_t buttons[kJoyButtons];
};

// What one pump saw besides the quit message.
struct PumpEvents {
  bool activated;   // the window became the active one again (after a switch away)
  bool mouseMoved;  // the mouse moved over the window
};

// Fills `frames` stereo frames of interleaved signed 16-bit samples: frames
// `firstFrame` onwards of the device's frame counter (see AudioFrameAt). Called
// on the audio thread (SDL) or on the main thread while virtual time advances
// (headless); it must not block or allocate.
using AudioCallback = void (*)(void* user, int16_t* out, int frames, int64_t firstFrame);

struct AudioFormat {
  int rate;           // frames per second
  int frames;         // frames per device buffer
  int latencyFrames;  // the fixed delay a start needs to be sure to reach the mixer in time (see Backend)
};

// The one rounding from a clock time to an output frame: `us` microseconds at
// `rate` frames per second, to the nearest frame, a tie going to the earlier one.
int64_t TimeToFrame(uint64_t us, int rate);

struct VideoMode {
  bool fullscreen;  // desktop full screen, the 640 x 480 picture scaled and letterboxed
  bool vsync;       // presentation waits for the display's refresh
  bool tripleBuffer;  // a swap chain of three buffers where the driver lets us choose
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Window: created once, titled and centred, 640 x 480 client area.
  virtual bool OpenWindow(const char* title) = 0;
  virtual void SetWindowIcon(const uint32_t* argb, int width, int height) = 0;
  virtual void CloseWindow() = 0;
  // Handles every waiting message; false once the quit message has arrived.
  virtual bool Pump(PumpEvents* events) = 0;
  // Makes the next Pump report the quit message (the window is going away).
  virtual void PostQuit() = 0;
  virtual void ShowMessage(const char* text) = 0;

  // Video: a 640 x 480 RGB565 frame (pitch in pixels).
  virtual bool OpenVideo(const VideoMode& mode) = 0;
  virtual void CloseVideo() = 0;
  virtual void Present(const uint16_t* pixels, int pitch) = 0;
  // The same without waiting for anything (the play loop paces its own
  // frames and must not stall its ticks).
  virtual void PresentNow(const uint16_t* pixels, int pitch) { Present(pixels, pitch); }

  // Time: a monotonic microsecond clock starting near 0 when the backend starts.
  virtual uint64_t MicroTime() = 0;
  // Returns once MicroTime() >= us (busy: used where precision beats load).
  virtual void WaitUntil(uint64_t us) = 0;
  virtual void Sleep(int ms) = 0;

  // Keyboard by Windows virtual-key code; the generic Shift/Control/Alt codes
  // are down when either side is.
  virtual bool KeyDown(int vk) = 0;
  virtual bool NextKeyEvent(KeyEvent* event) = 0;

  // Joypads.
  virtual int JoyCount() = 0;
  virtual bool JoyRead(int pad, JoyState* state) = 0;

  // Audio device pulling from the mixer. `rate` 0 asks for the device's own.
  //
  // The device counts the frames it has been handed; that counter is tied to
  // MicroTime(), and AudioFrameAt(t) is where it stands at clock time t. A
  // sound meant for time t is mixed at frame AudioFrameAt(t) + latencyFrames:
  // the latency is the smallest fixed delay at which such a start, posted
  // when its time has come, still reaches the mixer before that frame is mixed.
  virtual bool OpenAudio(int rate, int frames, AudioCallback callback, void* user,
                         AudioFormat* got) = 0;
  virtual int64_t AudioFrameAt(uint64_t us) = 0;
  virtual void CloseAudio() = 0;
  virtual void LockAudio() = 0;
  virtual void UnlockAudio() = 0;
};

// The backend in use. Install() takes ownership; the previous one is destroyed.
void Install(std::unique_ptr<Backend> backend);
Backend& Current();
bool HasBackend();
void Uninstall();

// Shorthands for the calls the game makes most.
inline uint64_t MicroTime() { return Current().MicroTime(); }
inline bool KeyDown(int vk) { return Current().KeyDown(vk); }
// The platform's millisecond time: wraps after 49.7 days like any 32-bit tick count.
inline uint32_t MilliTime() { return static_cast<uint32_t>(Current().MicroTime() / 1000); }

}  // namespace plat
