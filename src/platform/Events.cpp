// Handling pending events from inside a handler.
#include "platform/Events.h"

#include <QCoreApplication>

namespace platform {

void processMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

} // namespace platform
