// MenuSession: one opening of a menu, shared by whoever opened it (a menu bar
// or a pop-up's Go) and the window that shows it. The first End wins; the
// opener learns of it by a message to its handler or by waiting. Any thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

#include "app/Messenger.h"
#include "support/Point.h"
#include "support/Rect.h"
#include "support/SupportDefs.h"

class BMessage;

namespace zolt {

// Sent to the opener: "session" (int32) and "index" (int32, one per level of
// submenus, outermost first; none: no choice).
inline constexpr uint32 kMenuEnded = 'zMEN';
// Sent to the opener when the user asks for the neighbouring menu: "session", "delta".
inline constexpr uint32 kMenuSwitch = 'zMSW';
// Sent to a menu window: pointer state seen by another window ("where", screen; "buttons").
inline constexpr uint32 kMenuPointer = 'zMPT';
// Sent to a menu window: a key pressed in another window ("bytes").
inline constexpr uint32 kMenuKey = 'zMKY';

class MenuSession {
 public:
  // notify: where kMenuEnded and kMenuSwitch go (none for a waiting opener).
  explicit MenuSession(BMessenger notify = BMessenger(), int32 id = 0);

  int32 Id() const { return id_; }
  // The window of the menu itself, and those of submenus opened from it.
  void SetWindow(BMessenger window, BRect screenFrame);
  void AddWindow(BMessenger window);
  BRect Frame() const;  // the menu window's frame on screen
  // Ends the session with a choice (an index per level; empty: none) and
  // closes every window of the session.
  void End(std::vector<int32> path);
  bool Ended() const;
  void Switch(int32 delta);
  // Waits up to timeout (real time, so a test clock never stalls a menu);
  // true with the choice once ended.
  bool WaitFor(bigtime_t timeout, std::vector<int32>* path);
  // Hand pointer state (in screen coordinates) or a key from the opener's
  // window to the menu window, as kMenuPointer or kMenuKey.
  void ForwardPointer(BPoint screen, uint32 buttons) const;
  void ForwardKey(const char* bytes) const;

 private:
  void Forward(BMessage* message) const;

  const BMessenger notify_;
  const int32 id_;
  mutable std::mutex mutex_;
  std::condition_variable ended_cv_;
  std::vector<BMessenger> windows_;  // guarded by mutex_; the menu's own first
  BRect frame_;                      // guarded by mutex_
  bool ended_ = false;               // guarded by mutex_
  std::vector<int32> path_;          // guarded by mutex_
};

}  // namespace zolt
