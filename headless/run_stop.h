#pragma once
// What ends a run before its last step: a termination signal, or the machine stopped on an invalid
// opcode (with stopOnInvalidOpcode). Either way the run ends through its normal exit, so that the media
// are written back and the recording is written.

// Installs the handlers of SIGINT, SIGTERM and SIGHUP. The first signal asks the run to stop; the same
// signal again ends the program at once, as if no handler were there. SIGPIPE (an output nobody reads
// any more) asks the run to stop too, and never ends the program.
void stopRunOnSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();
// True when no more steps may run: a signal came, or the machine stopped on an invalid opcode.
bool runMustStop();
