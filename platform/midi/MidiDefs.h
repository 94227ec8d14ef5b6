// Types shared by the synthesizer and the sample player.
#pragma once

#include "support/SupportDefs.h"

// B_DROP_SAMPLE plays the frame at or before the read position; B_2_POINT_INTERPOLATION draws a
// straight line between two frames; B_LINEAR_INTERPOLATION, the best mode despite its name, fits
// a cubic (Catmull-Rom) through four.
enum interpolation_mode { B_DROP_SAMPLE = 0, B_2_POINT_INTERPOLATION, B_LINEAR_INTERPOLATION };

// Called on the thread that renders (the audio thread) when a looping voice reaches its loop end:
// true plays the loop again, false plays on to the end of the data.
typedef bool (*sample_loop_hook)(int32 arg);
// Called once when a voice ends for any reason, on the thread that ends it: the audio thread,
// or the thread calling BSynth::Unload, BSynth::DropVoicesUsing or zolt::InstallAudioSink.
typedef void (*sample_exit_hook)(int32 arg);
