// Tracks: made from a sound file, given another sample, deleted. Every change of what the
// player reads is made under a PlayerPause; decoding and alerts happen outside one, so
// that playback goes on meanwhile.
#include <cstdio>
#include <cstdlib>

#include "app/PlayerPause.h"
#include "app/Shared.h"
#include "app/StatusText.h"
#include "app/TrackView.h"
#include "app/Zolt.h"
#include "interface/Alert.h"
#include "rows/TrackAreaScroll.h"
#include "rows/ZoltTrack.h"
#include "windows/ControlWindow.h"

int32 Zolt::NewTrack(entry_ref ref) {
  zoltsample* record = nullptr;
  int32 status = song.AddSampleFromFile(decoder, ref, &record);
  if (status == B_OK) {
    RefreshPop();
    PlayerPause pause(player);
    status = song.AppendTrackLines(pause, record, song.samples->CountItems() - 1);
    if (status != B_OK) song.ReleaseSample(pause, record);
  }
  if (status != B_OK) {
    if (record != nullptr) RefreshPop();
    ErrorMsg(ref.name, StatusText(status));
    return status;
  }
  AddTrack(song.track_count - 1);
  return B_OK;
}

int32 Zolt::AddTrack(int32 index) {
  {
    PlayerPause pause(player);
    const BRect bounds = Bounds();
    const auto top = static_cast<float>(40 * index);
    auto* row = new ZoltTrack(BRect(0, top + 20, bounds.right - bounds.left, top + 50),
                              ZoltSong::LineAt(song.current, index), this);
    track_views->AddItem(row);
    track_area->AddChild(row);
  }
  FitTrackAreaToRows(scroll_view);
  PostSelection(index);
  return 0;
}

// Rows stand for track indices: the last row goes and the others are pointed at the
// lines now at their index.
void Zolt::DeleteTrack() {
  const int32 s = song.selected_track;
  if (s < 0 || s >= song.track_count) return;
  const int32 pattern_count = song.patterns->CountItems();
  auto* question = new BAlert("Delete a track", "Are you sure to delete the track?", "Ok!", "No", nullptr,
                              B_WIDTH_AS_USUAL, B_INFO_ALERT);
  printf("* * * * * * * * * * * * * * * * * *\n");
  printf("*          Deletetrack            *\n\n");
  printf("Numero di Pattern %ld \n", static_cast<long>(pattern_count));
  printf("Numero di Samples %ld \n\n", static_cast<long>(song.samples->CountItems()));
  if (question->Go() != 0 || !Lock()) return;

  bool row_removed = true;
  {
    PlayerPause pause(player);
    for (int32 p = 0; p < pattern_count; p++) {
      BList* pattern = song.PatternAt(p);
      const int32 count = pattern->CountItems();
      printf("  Pattern %d di %ld traccie:\n", static_cast<int>(p), static_cast<long>(count));
      zoltsample* unused = nullptr;
      for (int32 j = s; j < count; j++) {
        line* l = ZoltSong::LineAt(pattern, j);
        printf("\n      Traccia %d  , nome : %s  linked: %ld \n", static_cast<int>(j), l->sample->name,
               static_cast<long>(l->sample->linked));
        if (j == s) {
          if (--l->sample->linked == 0) {
            printf("                          DELETED\n");
            unused = l->sample;
          }
        } else {
          StoreShared(l->track_id, l->track_id - 1);
          printf("       track_id sceso a: %ld\n", static_cast<long>(l->track_id));
        }
      }
      ReleaseLine(pause, static_cast<line*>(pattern->RemoveItem(s)));
      if (unused != nullptr) song.ReleaseSample(pause, unused);
    }
    printf("\n------------ END -------------\n");
    StoreShared(song.track_count, song.track_count - 1);

    auto* row = static_cast<ZoltTrack*>(track_views->RemoveItem(track_views->CountItems() - 1));
    if (!track_area->RemoveChild(row)) {
      row_removed = false;
      row->RemoveSelf();
    }
    delete row;
  }
  FitTrackAreaToRows(scroll_view);
  if (!row_removed) ErrorMsg("Error in deleting the track..");
  Unlock();

  if (song.track_count == 0) {
    song.selected_track = -1;
  } else if (s == song.track_count) {
    // Selected afresh, so that the row now selected is highlighted too.
    song.selected_track = -1;
    PostSelection(s - 1);
  }
  MoveToPattern(song.current_pattern);
  RefreshPop();
}

// Counts are kept line by line, so a record shared with lines of other tracks (through
// the sample menu) stays while any line points to it, and a linked line that held
// another record gives that one back too.
int32 Zolt::SubFile(entry_ref ref, int16 track, bool relink, int32 sample_id) {
  line* shown = track < song.track_count ? ZoltSong::LineAt(song.current, track) : nullptr;
  if (shown == nullptr) return B_BAD_INDEX;
  zoltsample* record = nullptr;
  if (relink) {
    record = static_cast<zoltsample*>(song.samples->ItemAt(sample_id));
    if (record == nullptr || record->data == nullptr) return B_BAD_INDEX;
  } else {
    const int32 status = song.AddSampleFromFile(decoder, ref, &record);
    if (status != B_OK) {
      ErrorMsg(ref.name, StatusText(status));
      return status;
    }
    RefreshPop();
    sample_id = song.samples->CountItems() - 1;
  }
  {
    PlayerPause pause(player);
    if (shown->link_sample == 0) {
      GiveSample(pause, shown, record, sample_id);
      shown->master_sample = 0;
    } else {
      for (int32 p = 0; p < song.patterns->CountItems(); p++) {
        line* l = ZoltSong::LineAt(song.PatternAt(p), track);
        if (l != nullptr && l->link_sample != 0) GiveSample(pause, l, record, sample_id);
      }
    }
  }
  printf("Riassunto : aggiunto %s con %ld \n", record->name, static_cast<long>(record->linked));
  RefreshPop();
  return B_OK;
}

void Zolt::GiveSample(const PlayerPause& pause, line* l, zoltsample* record, int32 sample_id) {
  zoltsample* old = l->sample;
  record->linked++;
  StoreShared(l->sample, record);
  l->sample_id = sample_id;
  if (--old->linked == 0) song.ReleaseSample(pause, old);
}

void Zolt::ReleaseLine(const PlayerPause&, line* l) {
  if (control_window != nullptr) control_window->ForgetLine(l);
  free(l);
}
