// The high-score window (stand-in until the score file and its table arrive).
#include "toplist/Toplist.h"

TTopListForm* TopListForm = nullptr;

TTopListForm::TTopListForm(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("TopListForm")); }

void TTopListForm::Pridaj(const QString&, int) {}

int TTopListForm::ShowModal() { return exec(); }
