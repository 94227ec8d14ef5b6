// The program's message vocabulary: every command code that its windows, views and
// controls send one another, and the names of the fields they carry. The platform's own
// codes ('DATA', B_QUIT_REQUESTED, ...) come from the kits.
#pragma once

#include "support/SupportDefs.h"

// Three-character codes keep 0 in their top byte: 'abo' is 0x0061626F.
enum : uint32 {
  kMsgPlay = 'play',  // "-PAT-" int16: 0 the pattern on show, 1 every pattern
  kMsgAbout = 'abo',
  kMsgShowVolumes = 'svs',
  kMsgShowScope = 'sos',
  kMsgTempo = 'bpm',      // slider released or tempo text committed
  kMsgTempoDrag = 'tbm',  // slider being dragged
  kMsgNewPattern = 'cls',
  kMsgDeletePattern = 'del',
  kMsgPatternUp = 'mup',
  kMsgPatternDown = 'mdo',
  kMsgSelectTrack = 'trw',  // "ID" int16
  kMsgDeselectTrack = 'des',
  kMsgNote = 'note',       // "track" int16, "beat" int16
  kMsgStepVolume = 'nvo',  // "note" int16
  kMsgRate = 'rate',       // "track" int16, "be:value" int32
  kMsgVolume = 'vol',      // "track" int16, "be:value" int32
  kMsgPan = 'pan',         // "track" int16, "be:value" int32
  kMsgMute = 'mute',       // "track" int16, "be:value" int32
  kMsgLinkRate = 'lnh',    // "track" int16
  kMsgLinkVolume = 'lnv',
  kMsgLinkPan = 'lnp',
  kMsgLinkMute = 'lnm',
  kMsgLinkSample = 'lns',
  kMsgNewSampleFile = 'newd',  // "refs" entry_ref, "ID" int16
  kMsgShowSampleName = 'wwt',
  kMsgRelinkSample = 'rely',  // "sample_id" int16, "ID" int16 appended on every choice
  kMsgDeleteTrack = 'delt',   // "ID" int16 appended on every choice
  kMsgKnobReleased = 'sbmp',
  kMsgKnobMarked = 'mCPM',  // "be:value" int32
};

inline constexpr const char* kFieldPattern = "-PAT-";
inline constexpr const char* kFieldId = "ID";
inline constexpr const char* kFieldTrack = "track";
inline constexpr const char* kFieldBeat = "beat";
inline constexpr const char* kFieldNote = "note";
inline constexpr const char* kFieldSampleId = "sample_id";
inline constexpr const char* kFieldRefs = "refs";
inline constexpr const char* kFieldValue = "be:value";
inline constexpr const char* kFieldButtons = "buttons";
