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

}  // namespace plat
