// Writes the program's icon at the sizes of the desktop's icon theme, drawn by the routine the
// program draws its window icon with: OUTDIR/NxN/apps/vexmir.png.

#include <QDir>
#include <QImage>
#include <cstdio>

#include "desktop/window_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(folder) || !iconImage(size).save(folder + "/vexmir.png", "PNG")) {
            std::fprintf(stderr, "cannot write the %dx%d icon in %s\n", size, size, qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
