#pragma once
// The About box "vexmirabout": version, project page, credits and licence.

class QDialog;

// Builds the box in the current language, not shown.
QDialog* createAboutBox();
// Runs the box modally (menu command 9302, and at a first start).
void runAboutBox();
