// Zolt's entry point.
#include "app/ZoltApp.h"

int main() {
  ZoltApp app("application/x-vnd.Be.Zolt");
  // Without a display there is nothing to run; ZoltApp has said why.
  if (app.main_window == nullptr) return 1;
  app.Run();
  return 0;
}
