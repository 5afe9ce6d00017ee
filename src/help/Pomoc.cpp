// The Help window (stand-in).
#include "help/Pomoc.h"

TPomocForm* PomocForm = nullptr;

TPomocForm::TPomocForm(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Kvakovisko - Pomoc")); }
