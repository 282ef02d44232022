#pragma once
// The program's icon "vexmiricon", drawn rather than loaded: the MO5's blue screen with its cursor.

class QIcon;

QIcon windowIcon();
