#pragma once
// What ends a run before its last step: a termination signal, the machine stopped on an invalid opcode
// (with stopOnInvalidOpcode), or the program's store to the exit port. Either way the run ends through
// its normal exit, so that the media are written back and the recording is written.

// Installs the handlers of SIGINT, SIGTERM and SIGHUP. The first signal asks the run to stop; the same
// signal again ends the program at once, as if no handler were there. SIGPIPE (an output nobody reads
// any more) asks the run to stop too, and never ends the program.
void stopRunOnSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();

// Whether the MO5 uses `address` for nothing at all, so that a store there may end the run: the exit
// port must be such an address. When not, `use` says what the MO5 has there.
bool freeForExitPort(int address, const char*& use);
// From here on, the first store the program makes to `address` (one freeForExitPort accepts) pauses the
// machine and asks the run to stop, with the value stored as its exit status.
void listenAtExitPort(int address);
// The value the program stored at the exit port (0..255), or -1.
int exitPortValue();

// True when no more steps may run: a signal came, the machine stopped on an invalid opcode, or the
// program stored its result at the exit port.
bool runMustStop();
