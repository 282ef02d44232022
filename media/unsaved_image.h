#pragma once
// Before the image of a writable medium (the tape, the disk) is replaced by another or unloaded. The
// image is written back first; when that fails, what the MO5 wrote exists only in memory, and the user
// is asked before it is lost.

// True when the image may go: `writeBack` saved it, or it held nothing to save, or the user answered OK
// to the question of message row `questionRow`. False after Cancel: the image stays, still modified, for
// a later write-back.
bool mayDropImage(bool (*writeBack)(), int questionRow);
