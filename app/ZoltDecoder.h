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

  // 0: the record is filled (linked 0, the data block its own) with the frames the file
  // really delivered, however many its header claims; more than two channels are mixed
  // down to stereo. -1: not a sound file (no first track, or not raw audio of signed 16,
  // signed 32, unsigned 8 or float 32 samples). B_NO_MEMORY: a block could not be had.
  // Otherwise why the file could not be opened (missing, a directory, not readable), or
  // the decoder's status for the decoded format. On failure the record is left as it was.
  [[nodiscard]] int32 FileToZoltSample(zoltsample* record, entry_ref ref);

  // Larger blocks are refused as if the allocation had failed.
  static constexpr int64 kMaxSampleBytes = int64{1} << 29;
  // The block starts at most this long and grows as frames arrive, so that a header
  // claiming far more than the file holds costs nothing.
  static constexpr int64 kFirstBlockFrames = int64{1} << 18;

  BMediaFile* media_file = nullptr;
  BMediaTrack* media_track = nullptr;
  float decode_rate = 0.0f;
  int32 decode_channels = 0;    // of the record: the file's, or 2 when mixed down
  int32 decode_frame_size = 0;  // bytes of one frame of the record
  int32 decode_buffer_size = 0;
  int64 decode_frames = 0;  // frames in decode_data
  int64 decode_bytes = 0;   // bytes allocated for decode_data
  void* decode_data = nullptr;

 private:
  int32 Decode(uint32* format);
  int32 ReadAll(void* buffer, int32 file_channels, int32 sample_size, uint32 format);
  [[nodiscard]] bool Reserve(int64 frames, int64 claimed);
  void CloseFile();
};
