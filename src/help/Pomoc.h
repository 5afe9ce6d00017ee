// Unit Pomoc: the Help window, the game's keys, rules and scoring on three tab pages.
#pragma once

#include <QDialog>

class QKeyEvent;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

class TPomocForm : public QDialog {
    Q_OBJECT
public:
    explicit TPomocForm(QWidget* parent = nullptr);
    int ShowModal() { return exec(); }

    QTabWidget* PageControl1 = nullptr;
    QWidget* Ovladanie = nullptr;
    QWidget* Pravidla = nullptr;
    QWidget* Body = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* addPage(QWidget*& page, const QString& caption, int memoHeight, const QString& text);
};

// Exists only while the Help window is shown.
extern TPomocForm* PomocForm;
