#pragma once
// The sound output through SDL: one device in queue mode, 22050 Hz, unsigned 8-bit mono, 512-sample
// buffers. The desktop program puts these functions into its host record.

#include <cstdint>
#include <string>

// Opens the default output device and starts it; false with SDL's reason when it cannot.
bool sdlOpenAudio(std::string& failureReason);
// Queues samples for playing; nothing while no device is open.
void sdlQueueAudio(const uint8_t* samples, int count);
// Buffers of 512 samples the device could still take: 6 less the buffers it holds, a part-played one
// counting whole. 0 while no device is open.
int sdlFreeAudioBuffers();
// Holds the device (true): it plays silence and takes nothing from the queue, so the free-buffer count
// stands still until it is let go (false). Nothing while no device is open.
void sdlPauseAudio(bool paused);
// Stops and closes the device, if one is open.
void sdlCloseAudio();
