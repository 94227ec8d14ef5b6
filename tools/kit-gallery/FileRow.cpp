/*
 * Builds a row's controls as child views, makes the row itself the target of their messages once
 * it is in a window, and turns those messages into reports on the status line. A secondary click
 * runs a pop-up menu whose choice is applied straight to the slider or the check box, or goes to
 * the parent as a request to remove the row. Mute and volume are read from their controls when
 * needed, so the row keeps no copy of them.
 */
#include "FileRow.h"

#include "GalleryMessages.h"
#include "Pictures.h"
#include "StatusLine.h"
#include "app/Message.h"
#include "interface/CheckBox.h"
#include "interface/MenuItem.h"
#include "interface/PictureButton.h"
#include "interface/PopUpMenu.h"
#include "interface/Slider.h"
#include "interface/StringView.h"
#include "interface/Window.h"

namespace gallery {
namespace {

constexpr int32 kStartVolume = 80;
enum : uint32 { kMenuResetVolume = 'gMRv', kMenuMute = 'gMMu', kMenuRemove = 'gMRm' };

BMessage* PadMessage(int32 pad) {
  auto* message = new BMessage(kRowPad);
  message->AddInt32("pad", pad);
  return message;
}

}  // namespace

FileRow::FileRow(BRect frame, const std::string& name, StatusLine* status)
    : BView(frame, name.c_str(), B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW), file_name_(name), status_(status) {
  AddChild(new BStringView(BRect(8, 8, 167, 23), "name", name.c_str()));
  mute_ = new BCheckBox(BRect(174, 6, 239, 23), "mute", "Mute", new BMessage(kRowMute));
  AddChild(mute_);
  volume_ = new BSlider(BRect(246, 5, 405, 25), "volume", nullptr, new BMessage(kRowVolume), 0, 100);
  volume_->SetValue(kStartVolume);
  AddChild(volume_);
  const BPicture dark = PadPicture(false);
  const BPicture lit = PadPicture(true);
  for (int32 i = 0; i < kPads; i++) {
    // Pads are 16 pixels wide and start every 22, which leaves gaps of 6: the left edges are 416,
    // 438, 460 and 482.
    const float left = 416 + i * 22;
    AddChild(
        new BPictureButton(kPadBounds.OffsetToCopy(left, 7), "pad", &dark, &lit, PadMessage(i), B_TWO_STATE_BUTTON));
  }
}

// Targets are set here and not in the constructor because a handler can be a target once it
// belongs to a window. The name view is no BControl, so the cast skips it.
void FileRow::AllAttached() {
  BView::AllAttached();
  for (int32 i = 0; i < CountChildren(); i++) {
    if (auto* control = dynamic_cast<BControl*>(ChildAt(i))) control->SetTarget(this);
  }
}

void FileRow::Draw(BRect) {
  // A hairline under each row keeps the rows apart.
  const BRect b = Bounds();
  SetHighColor(184, 184, 184);
  StrokeLine(BPoint(b.left, b.bottom), BPoint(b.right, b.bottom));
}

void FileRow::MouseDown(BPoint where) {
  int32 buttons = 0;
  if (Window()->CurrentMessage() != nullptr) Window()->CurrentMessage()->FindInt32("buttons", &buttons);
  if ((buttons & B_SECONDARY_MOUSE_BUTTON) != 0) PopUp(where);
}

void FileRow::PopUp(BPoint where) {
  BPopUpMenu menu("row menu", false, false);
  menu.AddItem(new BMenuItem("Reset volume", new BMessage(kMenuResetVolume)));
  menu.AddItem(new BMenuItem(mute_->Value() == B_CONTROL_ON ? "Unmute" : "Mute", new BMessage(kMenuMute)));
  menu.AddSeparatorItem();
  menu.AddItem(new BMenuItem("Remove", new BMessage(kMenuRemove)));
  // Go waits for the choice and returns an item that belongs to the menu, so chosen is good until
  // this function returns.
  BMenuItem* chosen = menu.Go(ConvertToScreen(where));
  if (chosen == nullptr) {
    Report("popup", "closed");
    return;
  }
  Report("popup", chosen->Label());
  // SetValue changes a control without sending its message, so a choice made here gives the popup
  // report and no mute or volume report.
  switch (chosen->Command()) {
    case kMenuResetVolume: volume_->SetValue(kStartVolume); break;
    case kMenuMute: mute_->SetValue(mute_->Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON); break;
    case kMenuRemove: {
      // Not now: this row is still inside its own mouse-down.
      BMessage request(kRemoveRequest);
      request.AddPointer("row", this);
      Window()->PostMessage(&request, Parent());
      break;
    }
  }
}

void FileRow::MessageReceived(BMessage* message) {
  switch (message->what) {
    case kRowMute: Report("mute", mute_->Value() == B_CONTROL_ON ? "on" : "off"); break;
    case kRowVolume: Report("volume", std::to_string(volume_->Value())); break;
    case kRowPad: {
      const bool lit = message->FindInt32("be:value") == B_CONTROL_ON;
      // The index counts from 0 and the report from 1: index 2 switched on reads "pad 3 on".
      Report("pad", std::to_string(message->FindInt32("pad") + 1) + (lit ? " on" : " off"));
      break;
    }
    default: BView::MessageReceived(message);
  }
}

void FileRow::Report(const std::string& what, const std::string& value) {
  status_->Report("row " + file_name_ + " " + what, value, file_name_ + ": " + what + " " + value);
}

}  // namespace gallery
