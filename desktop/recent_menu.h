#pragma once
// File > Recent files: a sub-menu made again from the list each time it opens (ui/recent_media.h),
// one item per file by its name, then "Clear the list".

class QMenu;
class QWidget;

// The sub-menu; its own title is set with the other menu texts.
QMenu* createRecentMenu(QWidget* parent);
// Makes its items from the list as it is now, in the current language.
void fillRecentMenu(QMenu* menu);
