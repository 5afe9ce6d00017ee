// The real dialogs: Qt's message and input boxes, captioned with the application title.
#include "platform/Dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace platform {

namespace {

QPointer<QWidget>& focusWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void returnFocus()
{
    if (QWidget* w = focusWindow().data()) {
        w->activateWindow();
        if (QWidget* focus = w->focusWidget(); focus && focus->isVisible())
            focus->setFocus(Qt::OtherFocusReason);
        else
            w->setFocus(Qt::OtherFocusReason);
    }
}

namespace {

// Qt's own words, from Qt's own catalogue: the context its standard buttons are translated in, or the one older
// catalogues (Slovak among them) still use.
QString qtWord(const char* word)
{
    const QString translated = QCoreApplication::translate("QPlatformTheme", word);
    return translated != QLatin1String(word) ? translated : QCoreApplication::translate("QDialogButtonBox", word);
}

class QtDialogs final : public Dialogs {
public:
    void message(const QString& text, MessageIcon icon) override
    {
        QMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon, applicationTitle(),
                        text, QMessageBox::Ok, focusWindow().data());
        box.exec();
        returnFocus();
    }

    QString inputBox(const QString& caption, const QString& prompt, const QString& initial, int maxLength) override
    {
        QInputDialog dialog(nullptr);
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(initial);
        dialog.setOkButtonText(qtWord("OK"));
        dialog.setCancelButtonText(qtWord("Cancel"));
        if (auto* edit = dialog.findChild<QLineEdit*>()) {
            edit->setMaxLength(maxLength);
            edit->selectAll();
        }
        dialog.adjustSize();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            dialog.move(screen->geometry().center() - dialog.rect().center());
        const bool ok = dialog.exec() == QDialog::Accepted;
        const QString answer = ok ? dialog.textValue() : initial;
        returnFocus();
        return answer;
    }
};

Dialogs*& current()
{
    static Dialogs* installed = nullptr;
    return installed;
}

} // namespace

Dialogs& dialogs()
{
    static QtDialogs real;
    return current() ? *current() : real;
}

void setDialogs(Dialogs* replacement) { current() = replacement; }

void setFocusReturnWindow(QWidget* window) { focusWindow() = window; }

namespace {
// Kept here rather than as Qt's application display name, which Qt would append to every window's own title.
QString& storedApplicationTitle()
{
    static QString title;
    return title;
}
} // namespace

QString applicationTitle() { return storedApplicationTitle(); }

void setApplicationTitle(const QString& title) { storedApplicationTitle() = title; }

} // namespace platform
