#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {
std::unique_ptr<Backend> g_backend;
}

void Install(std::unique_ptr<Backend> backend) {
  g_backend.reset();  // the old one goes first: two SDL backends never coexist
  g_backend = std::move(backend);
}

Backend& Current() {
  if (!g_backend) {
    std::fprintf(stderr, "pulsoria: no platform backend installed\n");
    std::abort();
  }
  return *g_backend;
}

bool HasBackend() { return g_backend != nullptr; }

void Uninstall() { g_backend.reset(); }

int64_t TimeToFrame(uint64_t us, int rate) {
  if (rate <= 0) return 0;
  // round(us x rate / 1e6) with ties down: exact in integers for any run
  // shorter than about three years at 192 kHz.
  return static_cast<int64_t>((us * static_cast<uint64_t>(rate) + 499999) / 1000000);
}

}  // namespace plat
