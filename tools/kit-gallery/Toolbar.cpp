/*
 * Runs the two transport buttons and keeps one tempo in two controls. The slider holds the tempo
 * and the field shows it: dragging copies the slider to the field, while a release, an arrow or an
 * accepted number goes through SetTempo. AllAttached aims these controls at the toolbar; Add and
 * Del are left out, so their messages go to the window, the default target.
 */
#include "Toolbar.h"

#include <charconv>
#include <cstring>
#include <string>

#include "GalleryMessages.h"
#include "Pictures.h"
#include "StatusLine.h"
#include "app/Message.h"
#include "interface/Button.h"
#include "interface/PictureButton.h"
#include "interface/Slider.h"
#include "interface/TextControl.h"

namespace gallery {
namespace {

constexpr int32 kStartTempo = 120;
constexpr int32 kNudgeStep = 10;

BMessage* Nudge(int32 step) {
  auto* message = new BMessage(kNudge);
  message->AddInt32("step", step);
  return message;
}

BPictureButton* ArrowButton(BPoint where, const char* name, Arrow direction, int32 step) {
  const BPicture off = ArrowPicture(direction, false);
  const BPicture on = ArrowPicture(direction, true);
  return new BPictureButton(kArrowBounds.OffsetToCopy(where.x, where.y), name, &off, &on, Nudge(step));
}

}  // namespace

Toolbar::Toolbar(BRect frame, StatusLine* status)
    : BBox(frame, "toolbar", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP), status_(status) {
  play_ = new BButton(BRect(10, 10, 69, 33), "play", "Play", new BMessage(kPlay));
  play_all_ = new BButton(BRect(76, 10, 145, 33), "play all", "Play All", new BMessage(kPlayAll));
  tempo_ = new BSlider(BRect(156, 11, 335, 32), "tempo", nullptr, new BMessage(kTempoSet), kMinTempo, kMaxTempo);
  // Sent while the knob is dragged; the message given to the constructor follows on release.
  tempo_->SetModificationMessage(new BMessage(kTempoMoving));
  tempo_->SetValue(kStartTempo);
  tempo_field_ = new BTextControl(BRect(344, 11, 434, 32), "tempo field", "Tempo", std::to_string(kStartTempo).c_str(),
                                  new BMessage(kTempoTyped));
  AddChild(play_);
  AddChild(play_all_);
  AddChild(tempo_);
  AddChild(tempo_field_);

  auto* arrows = new BBox(BRect(444, 5, 503, 38), "arrows", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS,
                          B_PLAIN_BORDER);
  arrows->AddChild(ArrowButton(BPoint(5, 6), "slower", Arrow::kLeft, -1));
  arrows->AddChild(ArrowButton(BPoint(31, 6), "faster", Arrow::kRight, +1));
  AddChild(arrows);

  AddChild(new BButton(BRect(514, 10, 563, 33), "add", "Add", new BMessage(kAddRow)));
  AddChild(new BButton(BRect(570, 10, 619, 33), "del", "Del", new BMessage(kDeleteRow)));
}

void Toolbar::AllAttached() {
  BBox::AllAttached();
  play_->SetTarget(this);
  play_all_->SetTarget(this);
  tempo_->SetTarget(this);
  tempo_field_->SetTarget(this);
  // The arrows sit in a box of their own and are found by the names given in the constructor. One
  // not found would keep the window as its target, which does not handle kNudge.
  for (const char* name : {"slower", "faster"}) {
    if (auto* arrow = dynamic_cast<BPictureButton*>(FindView(name))) arrow->SetTarget(this);
  }
}

void Toolbar::MessageReceived(BMessage* message) {
  switch (message->what) {
    case kPlay: Transport(play_); break;
    case kPlayAll: Transport(play_all_); break;
    case kTempoMoving:
      // The slider already has this value, so just the field has to follow.
      tempo_field_->SetText(std::to_string(tempo_->Value()).c_str());
      status_->Report("slider-moving", std::to_string(tempo_->Value()), "Slider: " + std::to_string(tempo_->Value()));
      break;
    case kTempoSet:
      SetTempo(tempo_->Value());
      status_->Report("slider", std::to_string(tempo_->Value()), "Slider: " + std::to_string(tempo_->Value()));
      break;
    case kTempoTyped: TempoTyped(); break;
    case kNudge:
      SetTempo(tempo_->Value() + kNudgeStep * message->FindInt32("step"));
      status_->Report("nudge", std::to_string(tempo_->Value()), "Tempo: " + std::to_string(tempo_->Value()));
      break;
    default: BBox::MessageReceived(message);
  }
}

void Toolbar::Transport(BButton* pressed) {
  BButton* other = pressed == play_ ? play_all_ : play_;
  // Taken before the label changes, so the report names what was on the button: "Play" at the
  // first press, "Stop" at the second.
  const std::string label = pressed->Label();
  // playing_ is the running button, or null. The other one is disabled meanwhile, so a run is
  // stopped by the button that started it.
  if (playing_ == pressed) {
    playing_ = nullptr;
    pressed->SetLabel(pressed == play_ ? "Play" : "Play All");
    other->SetEnabled(true);
  } else {
    playing_ = pressed;
    pressed->SetLabel("Stop");
    other->SetEnabled(false);
  }
  status_->Report("clicked", label, "Clicked " + label);
}

// The slider keeps its value within 20 to 300, so the field is written from what the slider took
// and not from the argument: a nudge from 295 asks for 305 and both show 300.
void Toolbar::SetTempo(int32 tempo) {
  tempo_->SetValue(tempo);
  tempo_field_->SetText(std::to_string(tempo_->Value()).c_str());
}

void Toolbar::TempoTyped() {
  const char* text = tempo_field_->Text();
  const char* end = text + std::strlen(text);
  int32 tempo = 0;
  const auto [stop, error] = std::from_chars(text, end, tempo);
  // The whole text must be a number: "120x" stops early, an empty text or a number too big for
  // int32 gives an error, and 19 or 301 is out of range.
  if (error != std::errc() || stop != end || tempo < kMinTempo || tempo > kMaxTempo) {
    // text points into the field, so it is reported before SetTempo overwrites it with the
    // slider's value.
    status_->Report("tempo-refused", text, std::string("Not a tempo from 20 to 300: ") + text);
    SetTempo(tempo_->Value());
    return;
  }
  SetTempo(tempo);
  status_->Report("tempo", std::to_string(tempo), "Tempo: " + std::to_string(tempo));
}

}  // namespace gallery
