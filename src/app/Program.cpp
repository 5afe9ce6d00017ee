// The program's start: the application title, the main window, then the hidden high-score window.
#include "app/Program.h"

#include "app/Unit1.h"
#include "platform/Dialogs.h"
#include "toplist/Toplist.h"

namespace program {

void CreateWindows()
{
    platform::setApplicationTitle(QStringLiteral("Kvakovisko"));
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
