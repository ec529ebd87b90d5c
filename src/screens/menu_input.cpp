#include "screens/menu_input.h"

#include "platform/platform.h"

MenuKeys g_menuKeys;

void ResetMenuKeys() { g_menuKeys = MenuKeys{}; }

void BeginMenuKeys() {
  plat::KeyEvent e;
  while (plat::Current().NextKeyEvent(&e)) {
  }
  ResetMenuKeys();
}

void CollectMenuKeys() {
  MenuKeys& k = g_menuKeys;
  if (k.next == k.count) k.next = k.count = 0;
  plat::KeyEvent e;
  while (plat::Current().NextKeyEvent(&e)) {
    if (!e.down || k.count >= kMenuKeyQueue) continue;
    k.vk[k.count++] = e.vk;
  }
}

int TakeMenuKey() {
  MenuKeys& k = g_menuKeys;
  if (k.next >= k.count) return 0;
  return k.vk[k.next++];
}
