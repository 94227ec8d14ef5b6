// zolt-kit-gallery: a window with every control of the interface kit, that
// reports on standard output ("gallery: <what> <value>") what each one did.
#include <cstdio>

#include "GalleryWindow.h"
#include "app/Application.h"
#include "backend/OpenDisplay.h"
#include "kernel/OS.h"

int main() {
  BApplication app("application/x-vnd.Zolt-KitGallery");
  if (zolt::OpenDisplay() != B_OK) return 1;
  (new gallery::GalleryWindow())->Show();
  std::printf("gallery: ready\n");
  std::fflush(stdout);
  app.Run();
  // The window that quit may still be tearing down on its own thread.
  for (int i = 0; i < 1000 && app.CountWindows() > 0; i++) snooze(1000);
  return 0;
}
