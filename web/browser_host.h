#pragma once
// The host record of the web page: its boxes, the picture on its canvas, its sound through Web Audio,
// the gamepads, the status line and the texts of its controls, all reached through the page's script
// (the object Module.vexmirPage of web/page/vexmir-page.js).

void installBrowserHost();
