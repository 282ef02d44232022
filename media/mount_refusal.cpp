/*
 * Holds the per-slot refusal record and maps file-check results to refusals.
 */
#include "media/mount_refusal.h"

MountRefusal mountRefusals[slotSd + 1] = {};

MountRefusal refusalOf(FileCheck why) {
    switch (why) {
    case FileCheck::regular: return MountRefusal::none;
    case FileCheck::missing: return MountRefusal::missing;
    case FileCheck::notRegular: return MountRefusal::notRegular;
    case FileCheck::unreadable: break;
    }
    // Also catches any value outside the enumerators, so failure never reads as none.
    return MountRefusal::unreadable;
}
