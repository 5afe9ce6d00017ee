// The About window (stand-in).
#pragma once

#include <QDialog>

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);
    int ShowModal() { return exec(); }
};

extern TAboutForm* AboutForm;
