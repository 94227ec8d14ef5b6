// ZoltApp: the application object. It opens the display, makes the window icon the
// program's own and builds and shows the main window, which builds the rest. Main thread.
#pragma once

#include "app/Application.h"

class Zolt;

class ZoltApp : public BApplication {
 public:
  explicit ZoltApp(const char* signature);
  ~ZoltApp() override;

  // nullptr when no display could be opened (the reason is already printed).
  Zolt* main_window = nullptr;
};
