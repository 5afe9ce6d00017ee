// The program's start: the application title, the main window, then the hidden high-score window.
#include "app/Program.h"

#include <QGuiApplication>
#include <QIcon>

#include "app/Unit1.h"
#include "platform/Dialogs.h"
#include "toplist/Toplist.h"

namespace program {

void CreateWindows()
{
    platform::setApplicationTitle(QStringLiteral("Kvakovisko"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("sk.kvakovisko.Kvakovisko"));
    new TForm1();
    TopListForm = new TTopListForm(Form1);
}

void DestroyWindows()
{
    delete TopListForm;
    TopListForm = nullptr;
    delete Form1;
}

} // namespace program
