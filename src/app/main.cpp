// Kvakovisko: the program entry.
#include "app/Program.h"
#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/Fonts.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    platform::installFontSubstitutions();
    program::CreateWindows();
    Form1->show();
    const int result = app.exec();
    program::DestroyWindows();
    return result;
}
