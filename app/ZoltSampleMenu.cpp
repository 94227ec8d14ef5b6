// The rows' pop-up menu of pool samples.
#include "app/Message.h"
#include "app/Zolt.h"
#include "app/ZoltMessages.h"
#include "interface/MenuItem.h"
#include "interface/PopUpMenu.h"

// The menu is shown only inside a row's MouseDown on this thread, so the old one is never
// open here and can go.
void Zolt::RefreshPop() {
  delete sample_menu;
  sample_menu = new BPopUpMenu("_s_menu", true, true, B_ITEMS_IN_COLUMN);
  const int32 count = song.samples->CountItems();
  for (int32 i = 0; i < count; i++) {
    const auto* record = static_cast<const zoltsample*>(song.samples->ItemAt(i));
    // A separator keeps the item order equal to the pool order.
    if (record->data == nullptr) {
      sample_menu->AddSeparatorItem();
      continue;
    }
    auto* message = new BMessage(kMsgRelinkSample);
    message->AddInt16(kFieldSampleId, static_cast<int16>(i));
    sample_menu->AddItem(new BMenuItem(record->name, message));
  }
  sample_menu->AddSeparatorItem();
  sample_menu->AddItem(new BMenuItem("Delete track", new BMessage(kMsgDeleteTrack)));
}
