// The program's globals: the tempo, the step period that the player thread reads, the
// one sample player every track sounds through, and the synthesizer whose construction
// makes be_synth exist before main.
#pragma once

#include "midi/MidiSynth.h"
#include "midi/Samples.h"
#include "support/SupportDefs.h"

extern int32 bpm;   // beats per minute, 20 to 300
extern int64 secs;  // step period in µs, 15000000 / bpm; Load/StoreShared while playing
extern BMidiSynth ms;
extern BSamples sample;
