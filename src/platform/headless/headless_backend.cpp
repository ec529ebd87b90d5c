/*
 * Stands in for a real platform with a virtual clock that only AdvanceTo moves; waits, sleeps,
 * presents and pumps all call it. AdvanceTo applies each script event whose time has come, in
 * order, after mixing sound up to that event's time. Script events write the key table, the
 * pending key-event queue and the joypad states, and the game reads them back. Presented frames
 * are copied into one buffer that snapshot events save as PNG. Audio is pulled from the game's
 * callback only as virtual time passes.
 */
#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <cstring>

#include "platform/keys.h"
#include "platform/png.h"
#include "platform/wav_file.h"

namespace plat {

HeadlessBackend::HeadlessBackend(std::vector<ScriptEvent> script)
    : script_(std::move(script)), frame_(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0) {
  // The pad count is fixed up front as one more than the highest pad any joypad event names, so a
  // script that never touches a joypad reports no pads.
  for (const ScriptEvent& e : script_) {
    if (e.op == ScriptOp::kJoyButton || e.op == ScriptOp::kJoyAxis) {
      if (e.pad + 1 > joyCount_) joyCount_ = e.pad + 1;
    }
  }
}

bool HeadlessBackend::OpenWindow(const char*) { return true; }
void HeadlessBackend::SetWindowIcon(const uint32_t*, int, int) {}
void HeadlessBackend::CloseWindow() {}

bool HeadlessBackend::Pump(PumpEvents* events) {
  // There is no window, so no events are reported; the fixed cost keeps a loop that only pumps
  // moving toward the next script event.
  if (events != nullptr) *events = PumpEvents{};
  AdvanceTo(now_ + kHeadlessPumpCostUs);
  return !quit_;
}

void HeadlessBackend::PostQuit() { quit_ = true; }

void HeadlessBackend::ShowMessage(const char* text) {
  messages_.emplace_back(text);
  std::fprintf(stderr, "pulsoria: %s\n", text);
}

bool HeadlessBackend::OpenVideo(const VideoMode&) { return true; }
void HeadlessBackend::CloseVideo() {}

void HeadlessBackend::PresentNow(const uint16_t* pixels, int pitch) {
  // Rows are copied one by one because the source pitch, counted in pixels, may be wider than the
  // screen.
  for (int y = 0; y < kScreenHeight; ++y) {
    std::memcpy(&frame_[static_cast<size_t>(y) * kScreenWidth],
                pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                kScreenWidth * sizeof(uint16_t));
  }
  ++presents_;
}

void HeadlessBackend::Present(const uint16_t* pixels, int pitch) {
  PresentNow(pixels, pitch);
  // The frame goes out at the display's next refresh.
  uint64_t refresh = now_ * kHeadlessRefreshHz / 1000000 + 1;
  AdvanceTo((refresh * 1000000 + kHeadlessRefreshHz - 1) / kHeadlessRefreshHz);
}

uint64_t HeadlessBackend::MicroTime() { return now_; }

void HeadlessBackend::WaitUntil(uint64_t us) {
  if (us > now_) AdvanceTo(us);
}

void HeadlessBackend::Sleep(int ms) {
  if (ms > 0) AdvanceTo(now_ + static_cast<uint64_t>(ms) * 1000);
}

void HeadlessBackend::SetKey(int vk, bool down) {
  // Codes outside 1..255 are dropped without queuing an event.
  if (vk <= 0 || vk > 255) return;
  keys_[static_cast<size_t>(vk)] = down;
  keyEvents_.push_back(KeyEvent{static_cast<uint8_t>(vk), down, now_});
}

// Scripts press the generic keys; the side-specific codes answer for them too.
bool HeadlessBackend::KeyDown(int vk) { return KeyDownInTable(keys_.data(), vk); }

bool HeadlessBackend::NextKeyEvent(KeyEvent* event) {
  // Once every queued event has been handed out, the queue is emptied so it does not grow over a
  // long run.
  if (keyEventHead_ >= keyEvents_.size()) {
    keyEvents_.clear();
    keyEventHead_ = 0;
    return false;
  }
  *event = keyEvents_[keyEventHead_++];
  return true;
}

int HeadlessBackend::JoyCount() { return joyCount_; }

bool HeadlessBackend::JoyRead(int pad, JoyState* state) {
  if (pad < 0 || pad >= joyCount_) return false;
  *state = joy_[static_cast<size_t>(pad)];
  return true;
}

bool HeadlessBackend::OpenAudio(int rate, int frames, AudioCallback callback, void* user,
                                AudioFormat* got) {
  if (callback == nullptr || frames <= 0) return false;
  const int newRate = rate > 0 ? rate : 44100;  // the virtual device's own rate
  // One output at one rate, timed from virtual time 0: a device opened later
  // (or again) continues it with silence up to now.
  if (newRate != audioRate_) audio_.clear();
  audioCallback_ = callback;
  audioUser_ = user;
  audioRate_ = newRate;
  audioFrames_ = frames;
  // The output resumes at the frame for the current time; when kept, the gap is filled with zeros,
  // two samples per stereo frame.
  audioRendered_ = static_cast<uint64_t>(TimeToFrame(now_, audioRate_));
  if (keepAudio_ && audio_.size() < audioRendered_ * 2) audio_.resize(audioRendered_ * 2, 0);
  audioChunk_.assign(static_cast<size_t>(frames) * 2, 0);
  const int latency = 2 * audioFrames_;
  if (got != nullptr) *got = AudioFormat{audioRate_, audioFrames_, latency};
  return true;
}

int64_t HeadlessBackend::AudioFrameAt(uint64_t us) { return TimeToFrame(us, audioRate_); }

void HeadlessBackend::CloseAudio() { audioCallback_ = nullptr; }

void HeadlessBackend::RenderAudioTo(uint64_t us) {
  if (audioCallback_ == nullptr) return;
  // By virtual time `us` the output holds every frame before AudioFrameAt(us).
  uint64_t target = static_cast<uint64_t>(TimeToFrame(us, audioRate_));
  // Calls the callback in pieces no longer than the opened buffer, passing each piece's first
  // frame: with 512-frame buffers, 0 to 1200 makes calls of 512, 512 and 176.
  while (audioRendered_ < target) {
    uint64_t n = target - audioRendered_;
    if (n > static_cast<uint64_t>(audioFrames_)) n = static_cast<uint64_t>(audioFrames_);
    audioCallback_(audioUser_, audioChunk_.data(), static_cast<int>(n), static_cast<int64_t>(audioRendered_));
    if (keepAudio_) audio_.insert(audio_.end(), audioChunk_.begin(), audioChunk_.begin() + static_cast<long>(n * 2));
    audioRendered_ += n;
  }
}

bool HeadlessBackend::WriteAudioWav(const std::string& path) const {
  WavFileFormat format{kWavePcm, 2, static_cast<uint32_t>(audioRate_ > 0 ? audioRate_ : 44100), 16};
  return WriteWavFile(path, format, audio_.data(), audio_.size() * sizeof(int16_t));
}

void HeadlessBackend::Apply(const ScriptEvent& e) {
  switch (e.op) {
    case ScriptOp::kKeyDown: SetKey(e.key, true); break;
    case ScriptOp::kKeyUp: SetKey(e.key, false); break;
    case ScriptOp::kJoyButton:
      // The pad and index fit the arrays because ParseScript only accepts pads below kMaxJoypads
      // and buttons below kJoyButtons.
      joy_[static_cast<size_t>(e.pad)].buttons[e.index] = static_cast<uint8_t>(e.value);
      break;
    case ScriptOp::kJoyAxis:
      (e.index == 0 ? joy_[static_cast<size_t>(e.pad)].x : joy_[static_cast<size_t>(e.pad)].y) = e.value;
      break;
    case ScriptOp::kSnap:
      if (!WriteSnapshot(e.file)) std::fprintf(stderr, "pulsoria: cannot write %s\n", e.file.c_str());
      break;
    case ScriptOp::kQuit: quit_ = true; break;
  }
}

void HeadlessBackend::AdvanceTo(uint64_t us) {
  // Sound is mixed up to each event's own time before it applies, so earlier audio hears the old
  // input; events at or before now apply without moving the clock.
  while (next_ < script_.size() && script_[next_].timeUs <= us) {
    const ScriptEvent& e = script_[next_++];
    if (e.timeUs > now_) {
      RenderAudioTo(e.timeUs);
      now_ = e.timeUs;
    }
    Apply(e);
  }
  // Once the last event has run, the clock and sound are brought exactly to the idle end before
  // quit is set, then advanced to `us` like any other call.
  if (idleLimitUs_ > 0 && next_ == script_.size() && !quit_) {
    const uint64_t lastUs = script_.empty() ? 0 : script_.back().timeUs;
    const uint64_t endUs = lastUs + idleLimitUs_;
    if (us >= endUs) {
      if (endUs > now_) {
        RenderAudioTo(endUs);
        now_ = endUs;
      }
      std::fprintf(stderr,
                   "pulsoria: the script's last event was at %.3f s and the game was still running %.0f s later; "
                   "ending the run as a quit would (end a script with quit)\n",
                   static_cast<double>(lastUs) / 1e6, static_cast<double>(idleLimitUs_) / 1e6);
      quit_ = true;
    }
  }
  if (us > now_) {
    RenderAudioTo(us);
    now_ = us;
  }
}

bool HeadlessBackend::WriteSnapshot(const std::string& path) const {
  return WritePngRgb565(path, frame_.data(), kScreenWidth, kScreenHeight, kScreenWidth);
}

}  // namespace plat
