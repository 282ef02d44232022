#include "media/tape.h"

TapeImage tapeImage;
