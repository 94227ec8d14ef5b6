#include "app/Globals.h"

int32 bpm = 140;
int64 secs = 0;
// ms before sample: the synthesizer exists once the sample player is built.
BMidiSynth ms;
BSamples sample;
