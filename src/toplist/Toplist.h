// The high-score window (stand-in until the score file and its table arrive).
#pragma once

#include <QDialog>
#include <QString>

class TTopListForm : public QDialog {
    Q_OBJECT
public:
    explicit TTopListForm(QWidget* parent = nullptr);

    // Enters a finished game into the table when it ranks, then shows the table.
    void Pridaj(const QString& Name, int Score);
    // Shows the window modally; returns when it closes.
    int ShowModal();
};

extern TTopListForm* TopListForm;
