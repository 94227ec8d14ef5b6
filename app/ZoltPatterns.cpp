// Patterns: added from the master pattern's sounds, deleted, shown. Inserting or removing
// a pattern and releasing its lines happen under a PlayerPause, and current is moved off
// a deleted pattern before the player can run again.
#include <cstdio>
#include <cstdlib>

#include "app/PlayerPause.h"
#include "app/Shared.h"
#include "app/StatusText.h"
#include "app/Zolt.h"
#include "interface/Alert.h"
#include "interface/StringView.h"
#include "rows/ZoltTrack.h"
#include "windows/ControlWindow.h"

namespace {

// A new pattern's line of a track: the defaults, with the master line's sounds.
line* LineFromMaster(ZoltSong& song, const line& master, int32 track) {
  auto* l = static_cast<line*>(malloc(sizeof(line)));
  if (l == nullptr) return nullptr;
  song.ResetTrack(l, track);
  l->sample_id = master.sample_id;
  l->volume = master.volume;
  l->pan = master.pan;
  l->rate = master.rate;
  l->sample = master.sample;
  return l;
}

}  // namespace

void Zolt::NewPattern() {
  const int32 count = song.current->CountItems();
  if (count == 0 || song.track_count <= 0) {
    (new BAlert("New pattern", "You need to add at least a track\nbefore adding a pattern!", "Ok!", nullptr, nullptr,
                B_WIDTH_AS_USUAL, B_INFO_ALERT))
        ->Go();
    return;
  }
  auto* pattern = new BList(1);
  const BList* master = song.PatternAt(0);
  for (int32 j = 0; j < count; j++) {
    line* l = LineFromMaster(song, *ZoltSong::LineAt(master, j), j);
    if (l == nullptr) {
      for (int32 k = 0; k < j; k++) free(pattern->ItemAt(k));
      delete pattern;
      ErrorMsg("New pattern", StatusText(B_NO_MEMORY));
      return;
    }
    pattern->AddItem(l);
  }
  for (int32 j = 0; j < count; j++) ZoltSong::LineAt(pattern, j)->sample->linked++;
  last_pattern = pattern;
  {
    PlayerPause pause(player);
    song.patterns->AddItem(pattern);
  }
  MoveToPattern(song.patterns->CountItems() - 1);
}

void Zolt::DeletePattern() {
  if (song.current_pattern == 0) {
    ErrorMsg("You can't DELETE the first pattern!\n it's the MASTER pattern!");
    return;
  }
  auto* question = new BAlert("Delete pattern", "Are you sure to delete current pattern?", "Ok!", "No", nullptr,
                              B_WIDTH_AS_USUAL, B_INFO_ALERT);
  if (question->Go() != 0) return;

  int32 strays = 0;  // lines on a record that is not in the pool
  {
    PlayerPause pause(player);
    const int32 index = song.current_pattern;
    BList* pattern = song.current;
    const int32 count = pattern->CountItems();
    for (int32 k = 0; k < count; k++) {
      line* l = ZoltSong::LineAt(pattern, k);
      zoltsample* record = l->sample;
      const bool pooled = song.samples->IndexOf(record) >= 0;
      ReleaseLine(pause, l);
      if (!pooled)
        strays++;
      else if (--record->linked == 0)
        song.ReleaseSample(pause, record);
    }
    song.patterns->RemoveItem(index);
    delete pattern;
    if (last_pattern == pattern) last_pattern = nullptr;
    // Inside the pause: the player must never see current name the deleted pattern.
    MoveToPattern(index - 1);
  }
  for (; strays > 0; strays--) ErrorMsg("Error in deleting the tracK!");
  RefreshPop();
}

void Zolt::MoveToPattern(int32 index) {
  const int32 n = song.patterns->CountItems();
  if (index < 0 || index > n - 1) {
    printf("No shift!\n");
    return;
  }
  BList* pattern = song.PatternAt(index);
  UsePattern(index);
  for (int32 k = 0; k < song.track_count; k++)
    if (ZoltTrack* row = RowAt(k)) row->Reset(ZoltSong::LineAt(pattern, k));
  // Handed over at once rather than by a posted 'trw': a selection still in the queue (a
  // new track's) would otherwise be undone by one naming the track selected before it.
  if (song.track_count > 0 && song.selected_track >= 0)
    control_window->UpdateAll(ZoltSong::LineAt(pattern, song.selected_track));
  char text[32];
  snprintf(text, sizeof(text), "%2d/%2d", static_cast<int>(index + 1), static_cast<int>(n));
  pattern_label->SetText(text);
}

void Zolt::UsePattern(int32 index) {
  song.current_pattern = index;
  StoreShared(song.current, song.PatternAt(index));
}
