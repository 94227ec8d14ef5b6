// GalleryWindow: the gallery's one window: a menu bar, the toolbar, the list of
// dropped files in a scroll view and the status line. It answers the menus,
// adds and deletes rows (asking first) and takes dropped files anywhere in it;
// closing it ends the application. Window thread; owns its views.
#pragma once

#include "interface/Window.h"

class BMenu;
class BMenuBar;

namespace gallery {

class RowList;
class StatusLine;

class GalleryWindow : public BWindow {
 public:
  GalleryWindow();

  void MessageReceived(BMessage* message) override;
  bool QuitRequested() override;

 private:
  BMenuBar* BuildMenuBar();
  void ToggleMark(BMessage* message);
  void FilesDropped(BMessage* message);
  void AskToDelete();

  StatusLine* status_ = nullptr;
  RowList* rows_ = nullptr;
  BMenu* window_menu_ = nullptr;  // its items are the ones that toggle their marks
  int32 added_ = 0;               // rows made by Add, for their names
};

}  // namespace gallery
