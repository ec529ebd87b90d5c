// The SDL2 backend: the real window, keyboard, joypads and audio device.
#pragma once

#include <SDL.h>

#include <array>

#include "platform/audio_clock.h"
#include "platform/platform.h"

namespace plat {

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;

  bool OpenWindow(const char* title) override;
  void SetWindowIcon(const uint32_t* argb, int width, int height) override;
  void CloseWindow() override;
  bool Pump(PumpEvents* events) override;
  void PostQuit() override;
  void ShowMessage(const char* text) override;

  bool OpenVideo(const VideoMode& mode) override;
  void CloseVideo() override;
  void Present(const uint16_t* pixels, int pitch) override;

  uint64_t MicroTime() override;
  void WaitUntil(uint64_t us) override;
  void Sleep(int ms) override;

  bool KeyDown(int vk) override;
  bool NextKeyEvent(KeyEvent* event) override;

  int JoyCount() override;
  bool JoyRead(int pad, JoyState* state) override;

  // Opens and starts the device, then waits (at most kAudioLockWaitUs) for
  // its frame counter to lock to the clock, and reports the latency on stderr.
  bool OpenAudio(int rate, int frames, AudioCallback callback, void* user,
                 AudioFormat* got) override;
  int64_t AudioFrameAt(uint64_t us) override;
  void CloseAudio() override;
  void LockAudio() override;
  void UnlockAudio() override;

 private:
  static void AudioThunk(void* self, Uint8* stream, int bytes);
  void RefreshKeyState();
  void OpenJoypads();

  bool videoInit_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool quitPosted_ = false;

  uint64_t perfBase_ = 0;
  uint64_t perfFrequency_ = 1;

  std::array<bool, 256> vkDown_{};
  static constexpr size_t kEventRing = 256;
  std::array<KeyEvent, kEventRing> events_{};
  size_t eventHead_ = 0;
  size_t eventCount_ = 0;

  bool joyInit_ = false;
  std::array<SDL_Joystick*, kMaxJoypads> joy_{};
  int joyCount_ = 0;

  static constexpr uint64_t kAudioLockWaitUs = 1000000;
  SDL_AudioDeviceID audio_ = 0;
  AudioCallback audioCallback_ = nullptr;
  void* audioUser_ = nullptr;
  int64_t framesHanded_ = 0;  // the device's frame counter: touched by the audio thread only while it runs
  AudioClock audioClock_;
};

}  // namespace plat
