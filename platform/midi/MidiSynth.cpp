/*
 * Calls SharedSynth for its effect alone and discards the result.
 */
#include "midi/MidiSynth.h"

#include "midi/Synth.h"

BMidiSynth::BMidiSynth() { static_cast<void>(zolt::SharedSynth()); }

BMidiSynth::~BMidiSynth() = default;
