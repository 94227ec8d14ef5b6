/*
 * Shows a label beside a one-line field and passes editing to editor_, which holds the text, caret
 * and selection. Input handlers change the editor, then scroll the caret into view and redraw.
 * Edited runs after each change the user makes and sends the modification message; Commit sends
 * the model message on Enter, or when focus leaves with changes pending. Drawing and hit testing
 * share TextLeft and WidthOf, so a click lands on the character seen there.
 */
#include "interface/TextControl.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/Message.h"
#include "interface/ControlLook.h"
#include "interface/Font.h"
#include "interface/TextClipboard.h"
#include "interface/Window.h"
#include "interface/WindowLock.h"

using zolt::ControlLook;

namespace {
constexpr float kLabelGap = 4;   // between the label and the field
constexpr float kTextInset = 3;  // between the field's edge and the text
}  // namespace

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text, BMessage* message,
                           uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags) {
  editor_.SetText(text != nullptr ? text : "");
}

BTextControl::~BTextControl() = default;

// --- text and settings ---
void BTextControl::SetText(const char* text) {
  ZOLT_ASSERT_WINDOW_LOCKED(Window());
  editor_.SetText(text != nullptr ? text : "");
  // Text set by the program is not a pending edit, so losing focus afterwards does not send the
  // model message.
  changed_ = false;
  scroll_ = 0;
  KeepCaretVisible();
  Invalidate();
}

const char* BTextControl::Text() const { return editor_.Text().c_str(); }

void BTextControl::SetDivider(float dividingLine) {
  // From here on the divider stays fixed; until then it follows the label's width, and is 0
  // without a label.
  divider_ = std::max(0.0f, dividingLine);
  divider_set_ = true;
  Invalidate();
}

float BTextControl::Divider() const {
  if (divider_set_) return divider_;
  if (Label() == nullptr || Label()[0] == '\0') return 0;
  return std::ceil(StringWidth(Label())) + kLabelGap;
}

void BTextControl::SetModificationMessage(BMessage* message) {
  // Passing the message already held must not reset the pointer, which would delete it.
  if (message != modification_message_.get()) modification_message_.reset(message);
}

BMessage* BTextControl::ModificationMessage() const { return modification_message_.get(); }

void BTextControl::Select(int32 start, int32 end) {
  editor_.Select(start, end);
  KeepCaretVisible();
  Invalidate();
}

void BTextControl::SelectAll() { Select(0, int32(editor_.Text().size())); }

void BTextControl::GetSelection(int32* start, int32* end) const {
  if (start != nullptr) *start = editor_.SelectionStart();
  if (end != nullptr) *end = editor_.SelectionEnd();
}

BRect BTextControl::TextFrame() const {
  BRect r = Bounds();
  // A divider wider than the view leaves an empty field at the right edge rather than an inverted
  // rectangle.
  r.left = std::min(r.right, r.left + Divider());
  return r;
}

// --- geometry of the text ---
float BTextControl::TextLeft() const { return TextFrame().left + kTextInset - scroll_; }

// The length counts bytes from the start of the text. The font is the one Draw sets for the field,
// not the label's, so measured and drawn places match.
float BTextControl::WidthOf(int32 length) const { return be_plain_font->StringWidth(Text(), length); }

// Finds the character boundary nearest to x; on a tie the earlier one stays. With the text at 3
// and boundaries 0, 6 and 12 pixels in, x = 8 is 5, 1 and 7 away, so the second is chosen.
int32 BTextControl::OffsetAt(float x) const {
  const std::string& text = editor_.Text();
  const float left = TextLeft();
  int32 best = 0;
  float best_distance = std::abs(x - left);
  for (int32 i = 1; i <= int32(text.size()); i++) {
    if (!editor_.IsBoundary(i)) continue;
    const float distance = std::abs(x - (left + WidthOf(i)));
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

// Scrolls just far enough. With 94 pixels visible, a caret at 120 moves the scroll from 0 to 26; a
// caret then going back to 10 moves it to 10.
void BTextControl::KeepCaretVisible() {
  const float visible = std::max(1.0f, TextFrame().Width() - 2 * kTextInset);
  const float caret = WidthOf(editor_.Caret());
  if (caret - scroll_ > visible) scroll_ = caret - visible;
  if (caret - scroll_ < 0) scroll_ = caret;
  scroll_ = std::max(0.0f, scroll_);
}

// --- drawing ---
void BTextControl::Draw(BRect) {
  const bool enabled = IsEnabled();
  const BRect b = Bounds();
  const BRect field = TextFrame();
  if (Label() != nullptr && field.left > b.left) {
    SetHighColor(ControlLook::TextColor(enabled));
    DrawString(Label(), BPoint(b.left, ControlLook::CenteredBaseline(this, b)));
  }
  SetHighColor(enabled ? ControlLook::kField : ControlLook::kPanel);
  FillRect(field);

  // Measured before the field's font is set: the divider follows the label's font.
  const BRect inner = field.InsetByCopy(2, 2);
  const float left = TextLeft();
  PushState();
  SetFont(be_plain_font);
  const std::string& text = editor_.Text();
  // Only the characters wholly inside the field are drawn, so nothing spills
  // over the label or the bevel.
  int32 first = 0;
  while (first < int32(text.size()) && left + WidthOf(first) < inner.left) first++;
  while (!editor_.IsBoundary(first)) first++;
  // Ends at the last boundary that fits. If not even one character does, last stays at first and
  // no text is drawn.
  int32 last = first;
  for (int32 i = first; i <= int32(text.size()); i++) {
    if (!editor_.IsBoundary(i)) continue;
    if (left + WidthOf(i) > inner.right + 1) break;
    last = i;
  }
  if (focused_ && enabled && editor_.HasSelection()) {
    // The highlight is clipped to the drawn characters, since a selection may reach into text
    // scrolled out of view.
    const int32 from = std::max(first, editor_.SelectionStart());
    const int32 to = std::min(last, editor_.SelectionEnd());
    if (from < to) {
      SetHighColor(ControlLook::kSelection);
      FillRect(BRect(left + WidthOf(from), inner.top, left + WidthOf(to) - 1, inner.bottom));
    }
  }
  const float baseline = ControlLook::CenteredBaseline(this, field);
  SetHighColor(ControlLook::TextColor(enabled));
  if (last > first) DrawString(text.c_str() + first, last - first, BPoint(left + WidthOf(first), baseline));
  if (focused_ && enabled && !editor_.HasSelection()) {
    const float x = std::round(left + WidthOf(editor_.Caret()));
    if (x >= inner.left && x <= inner.right) {
      SetHighColor(ControlLook::kText);
      StrokeLine(BPoint(x, inner.top), BPoint(x, inner.bottom));
    }
  }
  PopState();
  // Comes after the text and highlight so that the bevel stays on top.
  ControlLook::DrawSunken(this, field, enabled);
  if (focused_ && enabled) {
    SetHighColor(ControlLook::kFocus);
    StrokeRect(field.InsetByCopy(1, 1));
  }
}

// --- input ---
uint32 BTextControl::KeyModifiers() const {
  int32 mods = 0;
  // The message being handled holds the modifiers from the time of the event; modifiers() gives
  // the present state, which may differ once the event has waited in the queue.
  const BMessage* current = Window() != nullptr ? Window()->CurrentMessage() : nullptr;
  if (current != nullptr && current->FindInt32("modifiers", &mods) == B_OK) return uint32(mods);
  return modifiers();
}

void BTextControl::MouseDown(BPoint where) {
  if (!IsEnabled() || !Bounds().Contains(where)) return;
  MakeFocus(true);
  int32 clicks = 1;
  if (const BMessage* current = Window()->CurrentMessage()) (void)current->FindInt32("clicks", &clicks);
  // A double click selects everything and starts no tracking, so pointer moves before the release
  // leave the selection alone.
  if (clicks >= 2) {
    editor_.SelectAll();
  } else {
    // With Shift held the selection is extended to the new place instead of being dropped.
    editor_.MoveTo(OffsetAt(where.x), (KeyModifiers() & B_SHIFT_KEY) != 0);
    SetTracking(true);
    (void)SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
  }
  KeepCaretVisible();
  Invalidate();
}

void BTextControl::MouseMoved(BPoint where, uint32, const BMessage*) {
  if (!IsTracking()) return;
  editor_.MoveTo(OffsetAt(where.x), true);
  KeepCaretVisible();
  Invalidate();
}

void BTextControl::MouseUp(BPoint where) {
  if (!IsTracking()) return;
  // Takes in the final position first, because MouseMoved ignores calls once tracking is off.
  MouseMoved(where, B_INSIDE_VIEW, nullptr);
  SetTracking(false);
}

void BTextControl::KeyDown(const char* bytes, int32 numBytes) {
  if (!IsEnabled() || numBytes <= 0) {
    BControl::KeyDown(bytes, numBytes);
    return;
  }
  const uint32 mods = KeyModifiers();
  const bool shift = (mods & B_SHIFT_KEY) != 0;
  const uint8 key = uint8(bytes[0]);
  if ((mods & B_COMMAND_KEY) != 0 && numBytes == 1) {
    // Lower-cased so that the shortcuts also work with Shift or Caps Lock.
    switch (std::tolower(key)) {
      case 'a': editor_.SelectAll(); break;
      case 'c': Copy(); return;
      case 'x':
        // Must come before the deletion, which removes the text to be copied.
        Copy();
        if (editor_.DeleteSelection()) Edited();
        break;
      case 'v': Paste(); return;
      default: BControl::KeyDown(bytes, numBytes); return;
    }
  } else if (numBytes == 1 && (key < 0x20 || key == B_DELETE)) {
    // Cases that return either leave the view as it is or, like Paste, do their own redraw; the
    // others go on to the caret update below. With a single line, up and down act as home and end.
    switch (key) {
      case B_ENTER: Commit(); return;
      case B_BACKSPACE:
        if (editor_.Backspace()) Edited();
        break;
      case B_DELETE:
        if (editor_.Delete()) Edited();
        break;
      case B_LEFT_ARROW: editor_.MoveLeft(shift); break;
      case B_RIGHT_ARROW: editor_.MoveRight(shift); break;
      case B_HOME:
      case B_UP_ARROW: editor_.MoveHome(shift); break;
      case B_END:
      case B_DOWN_ARROW: editor_.MoveEnd(shift); break;
      default: BControl::KeyDown(bytes, numBytes); return;
    }
  } else if (editor_.Insert(std::string_view(bytes, size_t(numBytes)))) {
    Edited();
  }
  KeepCaretVisible();
  Invalidate();
}

void BTextControl::MakeFocus(bool focused) {
  BControl::MakeFocus(focused);
  // Asks for the actual state, as the base class need not have granted the request. Only a real
  // loss of focus commits.
  const bool now = IsFocus();
  if (now == focused_) return;
  focused_ = now;
  if (!now && changed_) Commit();
}

void BTextControl::Commit() {
  // Cleared before sending, so that losing focus while the message is handled does not commit a
  // second time.
  changed_ = false;
  (void)Invoke();
}

void BTextControl::Edited() {
  changed_ = true;
  if (modification_message_ != nullptr) (void)Invoke(modification_message_.get());
}

void BTextControl::Copy() const {
  // Without a selection the clipboard keeps what it had.
  if (editor_.HasSelection()) zolt::TextClipboard::SetText(editor_.SelectedText());
}

void BTextControl::Paste() {
  const std::string text = zolt::TextClipboard::Text();
  // Edited runs only if the insertion changed something, so an ineffective paste sends no message.
  if (editor_.Insert(text)) Edited();
  KeepCaretVisible();
  Invalidate();
}
