// Zolt: the main window and the owner of everything else — the song, the decoder, the
// player thread, the track rows, the sample menu and the two auxiliary windows. Every
// command and every change of the song's structure runs on this window's thread.
//
// Sections, one source file each:
//   Zolt.cpp            construction and layout, QuitRequested, the PlayerControls face
//   ZoltCommands.cpp    MessageReceived: the dispatcher of every command
//   ZoltStatus.cpp      the status line and the alerts
//   ZoltSampleMenu.cpp  the pop-up menu of pool samples
//   ZoltTracks.cpp      new, added, deleted and re-sampled tracks
//   ZoltPatterns.cpp    new, deleted and shown patterns
#pragma once

#include "app/PlayerControls.h"
#include "app/ZoltDecoder.h"
#include "app/ZoltPlayer.h"
#include "app/ZoltSong.h"
#include "interface/Window.h"
#include "storage/EntryRef.h"

class BBox;
class BButton;
class BMenuItem;
class BPopUpMenu;
class BScrollView;
class BSlider;
class BStringView;
class BTextControl;
class ControlWindow;
class PlayerPause;
class ScopioWindow;
class TrackView;
class ZoltTrack;

class Zolt : public BWindow, public PlayerControls {
 public:
  Zolt();
  ~Zolt() override;

  void MessageReceived(BMessage* message) override;
  bool QuitRequested() override;

  // Status line and alerts.
  void RefreshSB(const char* label, long value, bool remember);
  void ErrorMsg(const char* text);
  void ErrorMsg(const char* first, const char* second);

  // Sample menu: rebuilds sample_menu from the pool.
  void RefreshPop();

  // Track operations.
  int32 NewTrack(entry_ref ref);
  int32 AddTrack(int32 index);
  void DeleteTrack();
  int32 SubFile(entry_ref ref, int16 track, bool relink, int32 sample_id);

  // Pattern operations.
  void NewPattern();
  void DeletePattern();
  void MoveToPattern(int32 index);
  // Makes pattern `index` the one that plays and that commands change, without showing it.
  void UsePattern(int32 index);

  // PlayerControls: the player relabels the transport buttons and sets the status line.
  void SetLabel(PlayerButton button, const char* label) override;
  void SetEnabled(PlayerButton button, bool enabled) override;
  void SetStatus(const char* text) override;

  // The longest status text is 17 characters.
  static constexpr size_t kStatusTextSize = 32;
  char status_text[kStatusTextSize] = {};
  char saved_label[kStatusTextSize] = {};

  ZoltSong song;        // patterns, current, current_pattern, samples, track_count, selected_track
  ZoltDecoder decoder;  // FileToZoltSample and its working members
  ZoltPlayer player;    // Start, Stop, player_thread, playing

  BPopUpMenu* sample_menu = nullptr;
  BMenuItem* volumes_item = nullptr;
  BMenuItem* scope_item = nullptr;
  ControlWindow* control_window = nullptr;
  ScopioWindow* scope_window = nullptr;
  TrackView* track_area = nullptr;
  BBox* status_bar = nullptr;
  BBox* toolbar = nullptr;
  BButton* play_button = nullptr;
  BButton* play_all_button = nullptr;
  BStringView* pattern_label = nullptr;
  BSlider* tempo_slider = nullptr;
  BStringView* status_view = nullptr;
  BTextControl* tempo_text = nullptr;
  BScrollView* scroll_view = nullptr;
  BList* track_views = nullptr;   // of ZoltTrack*, index = track index
  BList* last_pattern = nullptr;  // the pattern list most recently created

 private:
  // Command handlers (ZoltCommands.cpp).
  void Play(int16 mode);
  void SetTempo(bool commit);
  void ToggleShown(BMenuItem* item, BWindow* window);
  void SelectTrack(BMessage* message);
  void ToggleStep(BMessage* message);
  void DropNewTrack(const BMessage* message);
  void DropSampleFile(const BMessage* message);
  void RelinkSample(const BMessage* message);
  // The row of a track, or NULL when there is none of that index.
  ZoltTrack* RowAt(int32 track) const;
  // Posts a new message of that code to the row of a track.
  void PostToRow(uint32 what, int32 track);
  void PostSelection(int32 track);

  // Song helpers (ZoltTracks.cpp), for changes made under a pause of the player.
  // Points `l` at `record` (pool index `sample_id`), keeping both counts; releases the
  // record it had when no line uses it any more.
  void GiveSample(const PlayerPause& pause, line* l, zoltsample* record, int32 sample_id);
  // Frees a line that no pattern holds any more, once the volumes window has let go of it.
  void ReleaseLine(const PlayerPause& pause, line* l);
};
