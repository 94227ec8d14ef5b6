// ZoltSong: the song the main window owns — the patterns (lists of lines, item 0 the
// master pattern), the pattern on show and the sample pool, with the operations that keep
// their invariants. The window thread makes every change; the player thread reads the
// patterns, lines and records without a lock, and the volumes window writes step levels.
// Owns every list, line and record (all released by the destructor, after the player).
//
// What the player relies on whenever it may run, and how each change keeps it:
//  1. every pattern it can reach holds at least track_count lines;
//  2. current designates a pattern that exists;
//  3. no line or record that it can reach has been released.
//  A change of list structure (inserting or removing a line or a pattern, deleting a
//  pattern's list) or the release of a line or a record is made only while the player is
//  paused by a PlayerPause; the operations that make one take that guard as proof and check
//  it with ZOLT_ASSERT_PAUSED. Scalar fields that the player reads (the line and step
//  fields, current, track_count) are written at any time, with StoreShared.
//
// How a pause holds: the player reads lines and records only inside a step, a section that
// it enters by raising a flag and then checking for a pause request (both sequentially
// consistent), and leaves by lowering the flag. PlayerPause raises the request, waits for
// the flag to fall, then suspends the thread, which can then be parked only at a safe point
// outside every step (its wait between steps, or the retry of a step that found the
// request). So when the constructor returns, the player holds no pointer into the song. A
// step under way when the pause is asked for ends first; one due during it runs after it.
// A stopped player may be parked inside a step, but it is never resumed, only ended.
#pragma once

#include "app/SongTypes.h"
#include "support/List.h"

class PlayerPause;
class ZoltDecoder;
struct entry_ref;

// The four settings that a line can link to the master line besides its sample.
enum class LinkedSetting { kRate, kVolume, kPan, kMute };

class ZoltSong {
 public:
  ZoltSong();
  ~ZoltSong();
  ZoltSong(const ZoltSong&) = delete;
  ZoltSong& operator=(const ZoltSong&) = delete;

  // Defaults of a line, except rate, sample_id and sample, which the caller sets.
  void ResetTrack(line* l, int32 id);
  // Prints the whole song to standard output.
  void Dump();

  // Appends one line on `record` to every pattern, then raises track_count: the new
  // track's index is track_count - 1. B_NO_MEMORY leaves the song as it was.
  [[nodiscard]] status_t AppendTrackLines(const PlayerPause& pause, zoltsample* record, int32 sample_id);
  // Appends a decoded record (linked 0) to the pool; returns its index.
  int32 AddSample(zoltsample* record);
  // Decodes the file into a new record and appends it to the pool (*added, linked 0). On
  // failure, the decode's status, and the pool is as it was.
  [[nodiscard]] int32 AddSampleFromFile(ZoltDecoder& decoder, const entry_ref& ref, zoltsample** added);
  // Removes the record from the pool, silences every voice that reads its data, frees the
  // data and the record. The caller has pointed every line away from it.
  void ReleaseSample(const PlayerPause& pause, zoltsample* record);

  // The link rule: a value set through a line whose flag is 0 goes to that line alone,
  // otherwise to every line of its track, in every pattern, whose flag is 1.
  void SetLinkedValue(const line* through, LinkedSetting setting, float value);
  // Setting a flag copies the master line's value into the line; clearing keeps it.
  void SetLinkFlag(line* l, LinkedSetting setting, bool on);

  BList* PatternAt(int32 index) const { return static_cast<BList*>(patterns->ItemAt(index)); }
  static line* LineAt(const BList* pattern, int32 index) { return static_cast<line*>(pattern->ItemAt(index)); }

  BList* patterns;  // of BList* of line*; item 0 is the master pattern
  BList* current;   // item current_pattern of patterns
  int32 current_pattern = 0;
  BList* samples;         // of zoltsample*: the pool
  int32 track_count = 0;  // lines in every pattern
  int32 selected_track = -1;

 private:
  void FreeSample(zoltsample* record);
};
