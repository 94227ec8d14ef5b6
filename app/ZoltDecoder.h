// ZoltDecoder: turns a sound file into a sample record of the pool (FileToZoltSample).
// Window thread only; one decode at a time, since its working state lives in members.
// Owns the media file, track and blocks of the decode in progress; nothing between decodes.
#pragma once

#include "app/SongTypes.h"
#include "storage/EntryRef.h"

class BMediaFile;
class BMediaTrack;

class ZoltDecoder {
 public:
  ZoltDecoder() = default;
  ZoltDecoder(const ZoltDecoder&) = delete;
  ZoltDecoder& operator=(const ZoltDecoder&) = delete;

  // 0: the record is filled (linked 0, the data block its own). -1: no first track, or
  // not raw audio of signed 16, signed 32, unsigned 8 or float 32 samples. B_NO_MEMORY:
  // a block could not be had. Otherwise the decoder's status for the decoded format.
  // On failure the record is left as it was.
  [[nodiscard]] int32 FileToZoltSample(zoltsample* record, entry_ref ref);

  // Larger blocks are refused as if the allocation had failed: a header may claim
  // any frame count.
  static constexpr int64 kMaxSampleBytes = int64{1} << 29;

  BMediaFile* media_file = nullptr;
  BMediaTrack* media_track = nullptr;
  float decode_rate = 0.0f;
  int32 decode_channels = 0;
  int32 decode_frame_size = 0;
  int32 decode_buffer_size = 0;
  int64 decode_frames = 0;
  int64 decode_bytes = 0;
  void* decode_data = nullptr;

 private:
  int32 Decode(const entry_ref& ref, uint32* format);
  void ReadAll(void* buffer, uint32 format);
  void CloseFile();
};
