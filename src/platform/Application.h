// The application object: catches errors that no handler caught, shows them and goes on with the next event.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace platform {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Called with every uncaught error; by default it shows the error box.
    static void setExceptionHandler(std::function<void(const std::exception&)> handler);
    static void handleException(const std::exception& error);
};

} // namespace platform
