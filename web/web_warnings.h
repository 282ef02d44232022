#pragma once
// The deferred warnings of the page: the host record's postWarning queues a row, and the page's timer
// shows the rows queued at the end of its tick, one after the other, as the desktop's event loop does.

void queueWebWarning(int row);
void showQueuedWarnings();
