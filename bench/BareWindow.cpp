// The yardstick of the start-up benchmark: a bare Qt window of the game's size, nothing in it, nothing loaded.
// Started with the width and height of the game's window; reports its first frame as the game does.
#include <QApplication>
#include <QWidget>

#include <cstdlib>

#include "platform/FirstFrame.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    const int width = argc > 2 ? std::atoi(argv[1]) : 576;
    const int height = argc > 2 ? std::atoi(argv[2]) : 618;
    window.resize(width > 0 ? width : 576, height > 0 ? height : 618);
    window.move(200, 113);
    platform::reportFirstFrameOnRequest(&window);
    window.show();
    return app.exec();
}
