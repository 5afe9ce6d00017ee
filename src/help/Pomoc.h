// The Help window (stand-in).
#pragma once

#include <QDialog>

class TPomocForm : public QDialog {
    Q_OBJECT
public:
    explicit TPomocForm(QWidget* parent = nullptr);
    int ShowModal() { return exec(); }
};

extern TPomocForm* PomocForm;
