#include "screens/menu_input.h"

#include <array>

#include "platform/platform.h"
#include "play/chart_load.h"

namespace {

// Keys that went down since the previous pump.
std::array<bool, 256> g_tapped{};

}  // namespace

int MenuPump() {
  g_tapped.fill(false);
  const int going = PumpMessages();
  plat::KeyEvent e;
  while (plat::Current().NextKeyEvent(&e)) {
    if (e.down) g_tapped[e.vk] = true;
  }
  return going;
}

bool MenuKeyDown(int vk) {
  if (vk <= 0 || vk > 255) return false;
  return g_tapped[static_cast<size_t>(vk)] || plat::KeyDown(vk);
}

bool MenuAnyKeyDown() {
  for (int vk = 0; vk < 256; ++vk) {
    if (IsAnyKey(vk) && MenuKeyDown(vk)) return true;
  }
  return false;
}

void ForgetMenuTaps() { g_tapped.fill(false); }

bool KeyLatch::AnyDown() const {
  for (int vk : keys_) {
    if (MenuKeyDown(vk)) return true;
  }
  return false;
}

void KeyLatch::Update() {
  if (held_ && !AnyDown()) held_ = false;
}
