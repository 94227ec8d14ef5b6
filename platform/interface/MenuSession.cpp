#include "interface/MenuSession.h"

#include <chrono>

#include "app/AppDefs.h"
#include "app/Message.h"

namespace zolt {

MenuSession::MenuSession(BMessenger notify, int32 id) : notify_(notify), id_(id) {}

void MenuSession::SetWindow(BMessenger window, BRect screenFrame) {
  bool ended = false;
  {
    std::lock_guard lock(mutex_);
    window_ = window;
    frame_ = screenFrame;
    ended = ended_;
  }
  if (ended) (void)window.SendMessage(B_QUIT_REQUESTED);
}

BRect MenuSession::Frame() const {
  std::lock_guard lock(mutex_);
  return frame_;
}

void MenuSession::End(int32 index) {
  BMessenger window;
  {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    ended_ = true;
    index_ = index;
    window = window_;
  }
  ended_cv_.notify_all();
  if (notify_.IsValid()) {
    BMessage ended(kMenuEnded);
    ended.AddInt32("session", id_);
    ended.AddInt32("index", index);
    (void)notify_.SendMessage(&ended);
  }
  (void)window.SendMessage(B_QUIT_REQUESTED);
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

bool MenuSession::WaitFor(bigtime_t timeout, int32* index) {
  std::unique_lock lock(mutex_);
  if (timeout == B_INFINITE_TIMEOUT) {
    ended_cv_.wait(lock, [this] { return ended_; });
  } else {
    ended_cv_.wait_for(lock, std::chrono::microseconds(timeout), [this] { return ended_; });
  }
  if (ended_ && index != nullptr) *index = index_;
  return ended_;
}

void MenuSession::Forward(BMessage* message) const {
  BMessenger window;
  {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    window = window_;
  }
  (void)window.SendMessage(message);
}

}  // namespace zolt
