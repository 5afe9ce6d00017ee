// The application object and its handler of uncaught errors.
#include "platform/Application.h"

#include "platform/Dialogs.h"

namespace platform {

namespace {
// A function-local static, so the handler exists at its first use from any event; it stays empty
// until setExceptionHandler stores one.
std::function<void(const std::exception&)>& handler()
{
    static std::function<void(const std::exception&)> h;
    return h;
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // An exception from any event's handler stops here; the event then counts as not handled
    // (false) and the event loop goes on.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        handleException(error);
    } catch (...) {
        // Anything not derived from std::exception still reaches the handler, as a runtime_error
        // carrying a translated message.
        handleException(std::runtime_error(translate("Application", "Neznáma chyba").toStdString()));
    }
    return false;
}

void Application::setExceptionHandler(std::function<void(const std::exception&)> h) { handler() = std::move(h); }

void Application::handleException(const std::exception& error)
{
    if (handler())
        handler()(error);
    else
        showError(QString::fromUtf8(error.what()));
}

} // namespace platform
