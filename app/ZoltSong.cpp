/*
 * Builds, edits and tears down the tree of patterns, lines and sample records that the player
 * walks. Adding a track gives every pattern a line at the same index, so an index or a track_id
 * finds the matching line in any pattern. Each line counts once in its record's linked, which
 * callers use to decide when to release the record. Structural edits demand a pause, while setting
 * changes go through StoreShared and can happen during playback.
 */
#include "app/ZoltSong.h"

#include <cstdio>
#include <cstdlib>

#include "app/PlayerPause.h"
#include "app/Shared.h"
#include "app/ZoltDecoder.h"
#include "midi/Synth.h"
#include "support/Debug.h"

ZoltSong::ZoltSong() : patterns(new BList), samples(new BList) {
  current = new BList;
  patterns->AddItem(current);
}

// Lines go before the records they point to, and linked is not consulted because everything is
// released. FreeSample takes the record off the list, which is what ends the second loop.
ZoltSong::~ZoltSong() {
  for (int32 p = 0; p < patterns->CountItems(); p++) {
    BList* pattern = PatternAt(p);
    for (int32 k = 0; k < pattern->CountItems(); k++) free(LineAt(pattern, k));
    delete pattern;
  }
  delete patterns;
  while (!samples->IsEmpty()) FreeSample(static_cast<zoltsample*>(samples->LastItem()));
  delete samples;
}

void ZoltSong::ResetTrack(line* l, int32 id) {
  l->enabled = 1;
  l->volume = 1.0f;
  l->pan = 0.0f;
  l->track_id = id;
  for (step& s : l->steps) {
    s.on = 0;
    s.level = 0.8f;
    s.extra = 0.0f;
  }
  l->link_sample = l->link_rate = l->link_volume = l->link_pan = l->link_mute = 1;
  l->master_sample = 1;
}

void ZoltSong::Dump() {
  const int32 pattern_count = patterns->CountItems();
  const int32 sample_count = samples->CountItems();
  printf("* * * * * * * * * * * * * * * * * *\n");
  printf("*          DUMP                   *\n\n");
  printf("Numero di Pattern %ld \n", static_cast<long>(pattern_count));
  printf("Numero di Samples %ld \n\n", static_cast<long>(sample_count));
  for (int32 i = 0; i < pattern_count; i++) {
    const BList* pattern = PatternAt(i);
    printf("  Pattern %d di %ld traccie:\n", static_cast<int>(i), static_cast<long>(pattern->CountItems()));
    for (int32 j = 0; j < pattern->CountItems(); j++) {
      const zoltsample* record = LineAt(pattern, j)->sample;
      ZOLT_ASSERT(record != nullptr);
      printf("      Traccia %d  , nome : %s  linked: %ld \n", static_cast<int>(j), record->name,
             static_cast<long>(record->linked));
    }
  }
  printf("\n------------ END -------------\n");
}

// All patterns have the same length, so the index taken from current fits each of them. If the
// third allocation fails (p = 2), the lines already added to patterns 0 and 1 are removed and
// linked drops by 2; track_count has not been touched yet.
status_t ZoltSong::AppendTrackLines(const PlayerPause& pause, zoltsample* record, int32 sample_id) {
  ZOLT_ASSERT_PAUSED(pause, *this);
  const int32 index = current->CountItems();
  for (int32 p = 0; p < patterns->CountItems(); p++) {
    line* l = static_cast<line*>(malloc(sizeof(line)));
    if (l == nullptr) {
      for (int32 q = 0; q < p; q++) free(PatternAt(q)->RemoveItem(index));
      record->linked -= p;
      return B_NO_MEMORY;
    }
    ResetTrack(l, index);
    l->sample_id = sample_id;
    l->sample = record;
    l->rate = record->frame_rate;
    PatternAt(p)->AddItem(l, index);
    record->linked++;
  }
  StoreShared(track_count, track_count + 1);
  return B_OK;
}

int32 ZoltSong::AddSample(zoltsample* record) {
  samples->AddItem(record);
  return samples->CountItems() - 1;
}

int32 ZoltSong::AddSampleFromFile(ZoltDecoder& decoder, const entry_ref& ref, zoltsample** added) {
  // Zeroed memory gives linked 0 and a null data pointer. A failed decode leaves the record so,
  // and freeing the struct alone is enough.
  auto* record = static_cast<zoltsample*>(calloc(1, sizeof(zoltsample)));
  if (record == nullptr) return B_NO_MEMORY;
  const int32 status = decoder.FileToZoltSample(record, ref);
  if (status != B_OK) {
    free(record);
    return status;
  }
  AddSample(record);
  *added = record;
  return B_OK;
}

void ZoltSong::ReleaseSample(const PlayerPause& pause, zoltsample* record) {
  ZOLT_ASSERT_PAUSED(pause, *this);
  FreeSample(record);
}

void ZoltSong::FreeSample(zoltsample* record) {
  samples->RemoveItem(record);
  // Voices started by earlier steps may still be sounding from this block, even with the player
  // paused, so they are dropped before it is freed.
  if (be_synth != nullptr && record->data != nullptr) be_synth->DropVoicesUsing(record->data, SampleBytes(*record));
  free(record->data);
  free(record);
}

namespace {

uint8 line::*FlagOf(LinkedSetting setting) {
  switch (setting) {
    case LinkedSetting::kRate: return &line::link_rate;
    case LinkedSetting::kVolume: return &line::link_volume;
    case LinkedSetting::kPan: return &line::link_pan;
    case LinkedSetting::kMute: return &line::link_mute;
  }
  return &line::link_mute;
}

float ValueOf(const line& l, LinkedSetting setting) {
  switch (setting) {
    case LinkedSetting::kRate: return LoadShared(l.rate);
    case LinkedSetting::kVolume: return LoadShared(l.volume);
    case LinkedSetting::kPan: return LoadShared(l.pan);
    // For kMute the value is enabled itself: 1 plays, 0 is silent.
    case LinkedSetting::kMute: return LoadShared(l.enabled);
  }
  return 0.0f;
}

void Write(line* l, LinkedSetting setting, float value) {
  switch (setting) {
    case LinkedSetting::kRate: StoreShared(l->rate, value); break;
    case LinkedSetting::kVolume: StoreShared(l->volume, value); break;
    case LinkedSetting::kPan: StoreShared(l->pan, value); break;
    case LinkedSetting::kMute: StoreShared(l->enabled, value != 0.0f ? 1 : 0); break;
  }
}

}  // namespace

// With volume flags 1, 0, 1 in three patterns, a value set through the first line reaches the
// first and third; set through the second, it stays there.
void ZoltSong::SetLinkedValue(const line* through, LinkedSetting setting, float value) {
  const uint8 line::*flag = FlagOf(setting);
  if (through->*flag == 0) {
    Write(const_cast<line*>(through), setting, value);
    return;
  }
  for (int32 p = 0; p < patterns->CountItems(); p++) {
    line* l = LineAt(PatternAt(p), through->track_id);
    if (l != nullptr && l->*flag != 0) Write(l, setting, value);
  }
}

void ZoltSong::SetLinkFlag(line* l, LinkedSetting setting, bool on) {
  l->*FlagOf(setting) = on ? 1 : 0;
  const line* master = LineAt(PatternAt(0), l->track_id);
  // The master's value is copied even if its own flag is 0, and no other line changes.
  if (on && master != nullptr) Write(l, setting, ValueOf(*master, setting));
}
