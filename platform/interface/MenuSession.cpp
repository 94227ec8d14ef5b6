/*
 * Carries the outcome of one opened menu between the threads of its opener and its windows.
 * Windows register themselves, the first End stores the path, wakes waiters, notifies the opener
 * and asks the windows to quit. Messages are sent after the mutex is released, from copies taken
 * under it.
 */
#include "interface/MenuSession.h"

#include <chrono>

#include "app/AppDefs.h"
#include "app/Message.h"

namespace zolt {

MenuSession::MenuSession(BMessenger notify, int32 id) : notify_(notify), id_(id) {}

void MenuSession::SetWindow(BMessenger window, BRect screenFrame) {
  {
    std::lock_guard lock(mutex_);
    frame_ = screenFrame;
  }
  AddWindow(window);
}

void MenuSession::AddWindow(BMessenger window) {
  bool ended = false;
  {
    std::lock_guard lock(mutex_);
    windows_.push_back(window);
    ended = ended_;
  }
  // A window that registers after End is missing from End's copy of the list, so it is told to
  // quit here. Reading ended_ under the same lock as the push leaves no gap between the two.
  if (ended) (void)window.SendMessage(B_QUIT_REQUESTED);
}

BRect MenuSession::Frame() const {
  std::lock_guard lock(mutex_);
  return frame_;
}

void MenuSession::End(std::vector<int32> path) {
  std::vector<BMessenger> windows;
  {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    ended_ = true;
    path_ = path;
    windows = windows_;
  }
  ended_cv_.notify_all();
  if (notify_.IsValid()) {
    BMessage ended(kMenuEnded);
    ended.AddInt32("session", id_);
    for (int32 index : path) ended.AddInt32("index", index);
    (void)notify_.SendMessage(&ended);
  }
  for (const BMessenger& window : windows) (void)window.SendMessage(B_QUIT_REQUESTED);
}

bool MenuSession::Ended() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

void MenuSession::Switch(int32 delta) {
  if (Ended() || !notify_.IsValid()) return;
  BMessage message(kMenuSwitch);
  message.AddInt32("session", id_);
  message.AddInt32("delta", delta);
  (void)notify_.SendMessage(&message);
}

bool MenuSession::WaitFor(bigtime_t timeout, std::vector<int32>* path) {
  std::unique_lock lock(mutex_);
  if (timeout == B_INFINITE_TIMEOUT) {
    ended_cv_.wait(lock, [this] { return ended_; });
  } else {
    ended_cv_.wait_for(lock, std::chrono::microseconds(timeout), [this] { return ended_; });
  }
  // After a timeout the caller's path is left untouched; an ended session without a choice gives
  // an empty one.
  if (ended_ && path != nullptr) *path = path_;
  return ended_;
}

void MenuSession::ForwardPointer(BPoint screen, uint32 buttons) const {
  BMessage message(kMenuPointer);
  message.AddPoint("where", screen);
  message.AddInt32("buttons", int32(buttons));
  Forward(&message);
}

void MenuSession::ForwardKey(const char* bytes) const {
  BMessage message(kMenuKey);
  message.AddString("bytes", bytes);
  Forward(&message);
}

void MenuSession::Forward(BMessage* message) const {
  BMessenger window;
  {
    std::lock_guard lock(mutex_);
    if (ended_ || windows_.empty()) return;
    // The first window is the menu's own, since SetWindow runs before a submenu can open.
    window = windows_.front();
  }
  (void)window.SendMessage(message);
}

}  // namespace zolt
