#include "rows/DropView.h"

#include <cstdio>

#include "app/AppDefs.h"
#include "app/Message.h"
#include "app/Zolt.h"
#include "app/ZoltMessages.h"
#include "interface/Font.h"
#include "interface/MenuItem.h"
#include "interface/PopUpMenu.h"
#include "interface/Window.h"
#include "storage/EntryRef.h"

namespace {
constexpr rgb_color kSelected = {255, 203, 0, 255};
constexpr rgb_color kNotSelected = {216, 216, 216, 255};
}  // namespace

DropView::DropView(BRect frame, const char* name, const char* text, Zolt* owner, int16 track_index)
    : BStringView(frame, name, text, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
      owner(owner),
      track_index(track_index) {
  SetFont(be_bold_font, B_FONT_ALL);
  SetFontSize(12);
}

void DropView::MessageReceived(BMessage* msg) {
  msg->PrintToStream();
  entry_ref ref;
  if (msg->what == B_SIMPLE_DATA && msg->FindRef(kFieldRefs, &ref) == B_OK) {
    BMessage dropped(kMsgNewSampleFile);
    dropped.AddRef(kFieldRefs, &ref);
    dropped.AddInt16(kFieldId, track_index);
    owner->PostMessage(&dropped);
    return;
  }
  BStringView::MessageReceived(msg);
}

void DropView::MouseDown(BPoint where) {
  int32 buttons = 0;
  if (const BMessage* current = Window()->CurrentMessage()) (void)current->FindInt32(kFieldButtons, &buttons);
  BMessage select(kMsgSelectTrack);
  select.AddInt16(kFieldId, track_index);
  owner->PostMessage(&select);
  printf("DropView id : %d \n", track_index);
  if (buttons != B_SECONDARY_MOUSE_BUTTON || owner->sample_menu == nullptr) return;
  const BMenuItem* chosen = owner->sample_menu->Go(ConvertToScreen(where), false, false, false);
  if (chosen != nullptr && chosen->Message() != nullptr) PostChoice(*chosen->Message());
}

// The item keeps its own message as it was, so that a second choice from the same menu
// does not carry the "ID" of the first.
void DropView::PostChoice(const BMessage& item_message) {
  BMessage choice(item_message);
  (void)choice.RemoveName(kFieldId);
  choice.AddInt16(kFieldId, track_index);
  owner->PostMessage(&choice);
}

void DropView::Select() { Paint(kSelected); }
void DropView::Deselect() { Paint(kNotSelected); }

// A row is built selected and then told so again by the selection it posts: the same
// colour again draws nothing.
void DropView::Paint(rgb_color colour) {
  if (ViewColor() == colour && LowColor() == colour) return;
  SetViewColor(colour);
  SetLowColor(colour);
  Invalidate();
}
