// Unit About: the About window with the title, the author, the year, the licence, a slogan and a picture.
#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);
    int ShowModal() { return exec(); }

    // Key up: Escape closes the window; `Key` is the virtual key code.
    void FormKeyUp(int Key, Qt::KeyboardModifiers Shift);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Image1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QLabel* addLabel(const char* name, int left, int top, const QString& text, const QFont& font);
};

// Exists only while the About window is shown.
extern TAboutForm* AboutForm;
