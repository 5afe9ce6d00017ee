// The About window (stand-in).
#include "help/About.h"

TAboutForm* AboutForm = nullptr;

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Kvakovisko - Info")); }
