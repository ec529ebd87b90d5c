// The headless backend: no window, a virtual clock, scripted input.
//
// Virtual time moves only forward and only when the game waits, sleeps,
// presents or pumps, so a run is the same every time: the same script and seed
// give the same frames, the same sound and the same files. No loop can spin
// forever, because every wait jumps to its end, every present waits for the
// next refresh of a 60 Hz display, and every pump costs a few microseconds.
#pragma once

#include <array>
#include <vector>

#include "platform/headless/script.h"
#include "platform/platform.h"

namespace plat {

constexpr uint64_t kHeadlessPumpCostUs = 10;
constexpr int kHeadlessRefreshHz = 60;

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(std::vector<ScriptEvent> script = {});

  bool OpenWindow(const char* title) override;
  void SetWindowIcon(const uint32_t* argb, int width, int height) override;
  void CloseWindow() override;
  bool Pump(PumpEvents* events) override;
  void PostQuit() override;
  void ShowMessage(const char* text) override;

  bool OpenVideo(const VideoMode& mode) override;
  void CloseVideo() override;
  void Present(const uint16_t* pixels, int pitch) override;
  void PresentNow(const uint16_t* pixels, int pitch) override;

  uint64_t MicroTime() override;
  void WaitUntil(uint64_t us) override;
  void Sleep(int ms) override;

  bool KeyDown(int vk) override;
  bool NextKeyEvent(KeyEvent* event) override;

  int JoyCount() override;
  bool JoyRead(int pad, JoyState* state) override;

  // The virtual device's frame counter is the output itself: frame n belongs
  // to virtual time n / rate, and AudioFrameAt(t) is TimeToFrame(t). Its
  // latency is two buffers: inside a play loop virtual time moves by a pump
  // or a short rest at a time (the loop presents without waiting), so a
  // start posted for a time just past is still ahead of the mixed frames.
  bool OpenAudio(int rate, int frames, AudioCallback callback, void* user,
                 AudioFormat* got) override;
  int64_t AudioFrameAt(uint64_t us) override;
  void CloseAudio() override;
  void LockAudio() override {}
  void UnlockAudio() override {}

  // Whether the output is kept for AudioOutput() (the default). A run that
  // writes no sound file keeps none: a long run would fill the memory.
  void KeepAudio(bool keep) { keepAudio_ = keep; }
  // Ends a run that the script has left running: once virtual time is
  // `idleUs` past the script's last event (or past 0 without one), the quit
  // message comes as from a quit line, said on stderr. 0 (the default):
  // never.
  void EndAfterScript(uint64_t idleUs) { idleLimitUs_ = idleUs; }

  // For tests and the snapshot event.
  void AdvanceTo(uint64_t us);
  const uint16_t* LastFrame() const { return frame_.data(); }
  int PresentCount() const { return presents_; }
  bool WriteSnapshot(const std::string& path) const;
  // Everything the audio device produced, 16-bit stereo at AudioRate(): frame
  // n belongs to virtual time n / rate (silence before the device opened).
  const std::vector<int16_t>& AudioOutput() const { return audio_; }
  int AudioRate() const { return audioRate_; }
  bool WriteAudioWav(const std::string& path) const;
  const std::vector<std::string>& Messages() const { return messages_; }
  void SetKey(int vk, bool down);  // a key change now, as a script line would make it

 private:
  void Apply(const ScriptEvent& e);
  void RenderAudioTo(uint64_t us);

  std::vector<ScriptEvent> script_;
  size_t next_ = 0;
  uint64_t now_ = 0;
  bool quit_ = false;
  std::array<bool, 256> keys_{};
  std::vector<KeyEvent> keyEvents_;  // pending, oldest first
  size_t keyEventHead_ = 0;
  std::array<JoyState, kMaxJoypads> joy_{};
  int joyCount_ = 0;
  std::vector<uint16_t> frame_;
  int presents_ = 0;
  std::vector<std::string> messages_;

  AudioCallback audioCallback_ = nullptr;
  void* audioUser_ = nullptr;
  int audioRate_ = 0;
  int audioFrames_ = 0;
  uint64_t audioRendered_ = 0;  // frames of the output, rendered or silent
  std::vector<int16_t> audio_;
  std::vector<int16_t> audioChunk_;
  bool keepAudio_ = true;
  uint64_t idleLimitUs_ = 0;
};

}  // namespace plat
