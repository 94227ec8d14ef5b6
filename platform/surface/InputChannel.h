// InputChannel: the road of input from a display backend to one window. The
// backend (any thread) reports pointer, key, focus, frame, close and drop
// events; the channel turns each into the message the window dispatches and
// keeps the queue of pointer samples that GetMouse reads. Shared (shared_ptr)
// by the window and its surface, so either may go first; Detach() ends delivery.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "app/Messenger.h"
#include "support/Point.h"
#include "support/Rect.h"
#include "support/SupportDefs.h"

class BMessage;

namespace zolt {

// Internal fields and codes of the messages the channel makes.
inline constexpr const char* kPointerSeqField = "zolt:seq";
inline constexpr const char* kDropScreenField = "zolt:drop_where";
inline constexpr uint32 kFrameChanged = 'zFRM';

class InputChannel {
 public:
  struct Sample {
    int64 seq;
    BPoint where;  // window coordinates
    uint32 buttons;
    bool moved_only;  // a move without a change of buttons
  };

  explicit InputChannel(BMessenger window);

  // Backend side (any thread).
  void PointerMoved(BPoint where, uint32 buttons, uint32 modifiers);
  void PointerButton(bool down, BPoint where, uint32 buttons, int32 clicks, uint32 modifiers);
  void Wheel(float dx, float dy);
  void Key(bool down, const std::string& bytes, int32 key, uint32 modifiers);
  void Activated(bool active);
  void CloseRequested();
  void FrameChanged(BRect frame);  // content area, screen coordinates
  // One gesture: every file in one B_SIMPLE_DATA message with one "refs" each.
  void FilesDropped(const std::vector<std::string>& paths, BPoint screenWhere);
  void Detach();  // no more messages reach the window

  // Window side (window thread).
  // Called when a pointer message is dispatched: drops older samples; false
  // when GetMouse already took this event, so it must not be delivered.
  bool BeginPointerDispatch(int64 seq);
  // True when a later move without a change of buttons is queued after seq.
  bool HasLaterMove(int64 seq) const;
  // GetMouse: with takeQueued, the oldest queued sample (consumed); else the latest.
  void Current(BPoint* where, uint32* buttons, bool takeQueued);

 private:
  void Post(BMessage* message);
  void PostPointer(BMessage* message, BPoint where, uint32 buttons, bool movedOnly);

  mutable std::mutex mutex_;
  BMessenger window_;                     // guarded by mutex_
  bool detached_ = false;                 // guarded by mutex_
  int64 next_seq_ = 1;                    // guarded by mutex_
  std::deque<Sample> queued_;             // guarded by mutex_: posted, not yet dispatched
  int64 taken_up_to_ = 0;                 // guarded by mutex_: taken by GetMouse
  Sample current_{0, BPoint(), 0, true};  // guarded by mutex_: last dispatched or taken
};

// The modifier keys of the last input event, for modifiers(). Any thread.
void SetCurrentModifiers(uint32 modifiers);
uint32 CurrentModifiers();

}  // namespace zolt
