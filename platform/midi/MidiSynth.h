// BMidiSynth: the MIDI face of the software synthesizer. Constructing one makes sure be_synth
// exists (static construction is fine); it plays no MIDI notes. Any thread; owns nothing.
#pragma once

class BMidiSynth {
 public:
  BMidiSynth();
  virtual ~BMidiSynth();
  BMidiSynth(const BMidiSynth&) = delete;
  BMidiSynth& operator=(const BMidiSynth&) = delete;
};
