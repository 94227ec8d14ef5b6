/*
 * Turns each backend event into a message for the window's messenger. Pointer events also leave a
 * numbered sample in a queue, and the message carries the same number. The window thread consumes
 * a sample either when it dispatches the message, through BeginPointerDispatch, or earlier,
 * through Current; comparing numbers then keeps an event that was already taken from being
 * delivered again. One mutex covers the messenger, the queue and the numbering, while the modifier
 * keys live in a separate atomic shared by all channels.
 */
#include "surface/InputChannel.h"

#include <atomic>

#include "app/AppDefs.h"
#include "app/Message.h"
#include "kernel/OS.h"
#include "storage/EntryRef.h"

namespace zolt {

namespace {
// Relaxed order is enough because the value stands alone: no other data is published through it.
std::atomic<uint32> g_modifiers{0};
}

void SetCurrentModifiers(uint32 modifiers) { g_modifiers.store(modifiers, std::memory_order_relaxed); }
uint32 CurrentModifiers() { return g_modifiers.load(std::memory_order_relaxed); }

InputChannel::InputChannel(BMessenger window) : window_(std::move(window)) {}

void InputChannel::Post(BMessage* message) {
  std::lock_guard lock(mutex_);
  if (!detached_) (void)window_.SendMessage(message);
}

void InputChannel::PostPointer(BMessage* message, BPoint where, uint32 buttons, bool movedOnly) {
  message->AddInt64("when", system_time());
  message->AddPoint("where", where);
  message->AddInt32("buttons", int32(buttons));
  // The lock is held from numbering to sending, so backend threads cannot post messages in an
  // order other than that of their numbers.
  std::lock_guard lock(mutex_);
  if (detached_) return;
  const int64 seq = next_seq_++;
  message->AddInt64(kPointerSeqField, seq);
  // Queued before the send, so the sample is there by the time the window handles the message. If
  // the send fails, the last entry is still this one, as the lock was never released.
  queued_.push_back(Sample{seq, where, buttons, movedOnly});
  if (window_.SendMessage(message) != B_OK) queued_.pop_back();
}

void InputChannel::PointerMoved(BPoint where, uint32 buttons, uint32 modifiers) {
  SetCurrentModifiers(modifiers);
  BMessage message(B_MOUSE_MOVED);
  message.AddInt32("modifiers", int32(modifiers));
  PostPointer(&message, where, buttons, true);
}

void InputChannel::PointerButton(bool down, BPoint where, uint32 buttons, int32 clicks, uint32 modifiers) {
  SetCurrentModifiers(modifiers);
  BMessage message(down ? B_MOUSE_DOWN : B_MOUSE_UP);
  message.AddInt32("modifiers", int32(modifiers));
  if (down) message.AddInt32("clicks", clicks);
  PostPointer(&message, where, buttons, false);
}

void InputChannel::Wheel(float dx, float dy) {
  BMessage message(B_MOUSE_WHEEL_CHANGED);
  message.AddInt64("when", system_time());
  message.AddFloat("be:wheel_delta_x", dx);
  message.AddFloat("be:wheel_delta_y", dy);
  Post(&message);
}

void InputChannel::Key(bool down, const std::string& bytes, int32 key, uint32 modifiers) {
  SetCurrentModifiers(modifiers);
  BMessage message(down ? B_KEY_DOWN : B_KEY_UP);
  message.AddInt64("when", system_time());
  message.AddString("bytes", bytes);
  for (char c : bytes) message.AddInt8("byte", int8(c));
  message.AddInt32("key", key);
  message.AddInt32("modifiers", int32(modifiers));
  // The uint8 step keeps bytes above 127 positive: 0xC3 becomes 195, not -61.
  message.AddInt32("raw_char", bytes.empty() ? 0 : int32(uint8(bytes[0])));
  Post(&message);
}

void InputChannel::Activated(bool active) {
  BMessage message(B_WINDOW_ACTIVATED);
  message.AddBool("active", active);
  Post(&message);
}

void InputChannel::CloseRequested() {
  BMessage message(B_QUIT_REQUESTED);
  Post(&message);
}

void InputChannel::FrameChanged(BRect frame) {
  BMessage message(kFrameChanged);
  message.AddRect("frame", frame);
  Post(&message);
}

void InputChannel::FilesDropped(const std::vector<std::string>& paths, BPoint screenWhere) {
  BMessage message(B_SIMPLE_DATA);
  for (const std::string& path : paths) {
    entry_ref ref;
    if (get_ref_for_path(path.c_str(), &ref) == B_OK) message.AddRef("refs", &ref);
  }
  // Paths that give no ref are skipped; if none is left, the window hears nothing of the drop.
  if (!message.HasField("refs")) return;
  message.AddPoint(kDropScreenField, screenWhere);
  Post(&message);
}

void InputChannel::Detach() {
  std::lock_guard lock(mutex_);
  detached_ = true;
  window_ = BMessenger();
  queued_.clear();
}

// With 4, 5 and 6 queued, seq 5 drops 4 and 5, makes 5 the current sample and keeps 6. If Current
// took 5 before, taken_up_to_ is 5 and the result is false.
bool InputChannel::BeginPointerDispatch(int64 seq) {
  std::lock_guard lock(mutex_);
  while (!queued_.empty() && queued_.front().seq <= seq) {
    if (queued_.front().seq == seq) current_ = queued_.front();
    queued_.pop_front();
  }
  return seq > taken_up_to_;
}

bool InputChannel::HasLaterMove(int64 seq) const {
  std::lock_guard lock(mutex_);
  // Samples lie in rising seq order, so the first one past seq decides.
  for (const Sample& s : queued_) {
    if (s.seq <= seq) continue;
    return s.moved_only;  // a button change after seq ends the run of moves
  }
  return false;
}

void InputChannel::Current(BPoint* where, uint32* buttons, bool takeQueued) {
  std::lock_guard lock(mutex_);
  Sample s = current_;
  if (!queued_.empty()) {
    if (takeQueued) {
      s = queued_.front();
      queued_.pop_front();
      // The message of this sample still waits in the window's queue; this mark makes its dispatch
      // return false.
      taken_up_to_ = s.seq;
      current_ = s;
    } else {
      s = queued_.back();
    }
  }
  if (where != nullptr) *where = s.where;
  if (buttons != nullptr) *buttons = s.buttons;
}

}  // namespace zolt
