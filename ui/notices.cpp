/*
 * Sends each message to the host's notice or to a box, reading options.noticesWithoutBoxes at
 * every call, so a changed option applies from the next message.
 */
#include "ui/notices.h"

#include "host/host.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "ui/message_table.h"

void tellNotice(const std::string& text, int captionRow) {
    if (options.noticesWithoutBoxes) {
        host.showNotice(std::string(msg(captionRow)) + ": " + text);
        return;
    }
    host.messageBox(text, msg(captionRow), BoxButtons::ok, BoxIcon::none);
}

void postNotice(int row) {
    if (options.noticesWithoutBoxes) {
        host.showNotice(msg(row));
        return;
    }
    postWarning(row);
}
