/*
 * Lets an image go once written back, otherwise only on boxOk.
 */
#include "media/unsaved_image.h"

#include "host/host.h"
#include "ui/main_services.h"

bool mayDropImage(bool (*writeBack)(), int questionRow) {
    if (writeBack()) return true;
    return confirmReboot(questionRow) == boxOk;
}
