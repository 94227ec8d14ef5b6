// Zolt's entry point.
#include <cstdio>

#include "app/ZoltApp.h"

int main() {
  // The traces are read while Zolt runs, from a terminal or a pipe alike.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  ZoltApp app("application/x-vnd.Be.Zolt");
  // Without a display there is nothing to run; ZoltApp has said why.
  if (app.main_window == nullptr) return 1;
  app.Run();
  return 0;
}
