#pragma once
// The bytes of a snapshot as a stream, for the writers that do not want them in one buffer (the rewind
// history keeps them in shared pages).

#include <cstddef>
#include <cstdint>

#include "persist/snapshot.h"

// Receives the bytes of a snapshot in file order, in pieces of any size.
struct SnapshotSink {
    virtual void put(const uint8_t* bytes, size_t size) = 0;
    // A medium's image (the tape's, the card's), with the count of its changes (TapeImage::changes,
    // SdCard::changes), for the sinks that can tell an image that stayed as it was without reading it.
    virtual void putImage(const uint8_t* bytes, size_t size, uint32_t) { put(bytes, size); }

  protected:
    ~SnapshotSink() = default;
};

// Hands the whole snapshot of the current machine to the sink: the fixed part span by span, then the
// tape, SD and CF images. False, with nothing handed over, when a media path does not fit its field.
bool writeSnapshotStream(SnapshotSink& sink, SnapshotOutcome& outcome);
