// Message boxes and input boxes, behind an interface so tests can script every answer.
#pragma once

#include <QString>

class QWidget;

namespace platform {

enum class MessageIcon { None, Stop };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with the text and an OK button, captioned with the application title.
    virtual void message(const QString& text, MessageIcon icon) = 0;
    // A modal box with a caption, a prompt and a one-line edit holding `initial`, all selected.
    // Returns the edited text after OK, `initial` unchanged after Cancel or closing.
    virtual QString inputBox(const QString& caption, const QString& prompt, const QString& initial,
                             int maxLength) = 0;
};

// The dialogs in force; the real Qt ones unless a test installed others.
Dialogs& dialogs();
// Installs `replacement` (not owned); nullptr goes back to the real dialogs.
void setDialogs(Dialogs* replacement);

// Shorthands for the two kinds of message box.
inline void showMessage(const QString& text) { dialogs().message(text, MessageIcon::None); }
inline void showError(const QString& text) { dialogs().message(text, MessageIcon::Stop); }

// The window that takes the keyboard back when a dialog closes (the main window).
void setFocusReturnWindow(QWidget* window);
// Gives the keyboard back to that window, as after any modal window closes.
void returnFocus();

// The application's title: it captions every message and input box.
QString applicationTitle();
void setApplicationTitle(const QString& title);

} // namespace platform
