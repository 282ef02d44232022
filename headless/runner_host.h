#pragma once
// The runner's host: boxes and warnings become lines on standard error and are never waited for,
// presentation shows nothing and reports a 672 x 432 picture area, and no audio device is opened
// (the runner takes the samples itself).

// Installs the runner's host record.
void installRunnerHost();
