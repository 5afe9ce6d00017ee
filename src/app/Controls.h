// The small controls of the main window: the board picture, self-sizing labels, the name edit box.
#pragma once

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <utility>

// The image control that shows the board: it keeps its picture and paints it whenever the window is painted.
// The picture is made at the window's device pixel ratio and its pixels reach the window one to one.
class TImage : public QWidget {
    Q_OBJECT
public:
    TImage(QWidget* parent, int width, int height, qreal ratio = 1.0);
    QImage& Picture() { return picture_; }
    // Asks for the picture to be shown again after it was drawn on: all of it, or only the part drawn on.
    void Changed() { update(); }
    void Changed(const QRect& part) { update(part); }
    // Called, once events run again, when the control is painted at a ratio its picture was not made for.
    std::function<void()> onRatioChanged;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    bool ratioCheckPending_ = false;
};

// A label that sizes itself to its text (or keeps a fixed width), with a fixed height and a click event.
// A click is the left button pressed and released over the label, as everywhere on the desktop.
class TLabel : public QLabel {
    Q_OBJECT
public:
    TLabel(QWidget* parent, int left, int top, const QString& text, const QFont& font, int height, int fixedWidth = 0);
    void setCaption(const QString& text);
    QString Caption() const { return text(); }
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitToText();
    bool leftPressed_ = false;
    int fixedWidth_;
    int height_;
};

// The one-line name editor: a double-click confirms, Escape cancels, Enter presses the default button.
// It keeps every key it is given, so arrow keys move its caret and never reach the window.
// Typing stops at `typingLimit` characters, but a longer text put into it is kept whole.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    TEdit(QWidget* parent, int typingLimit);
    // Puts `text` into the box, whole; a double-click confirms only once a press has fallen in the box.
    void Open(const QString& text);
    std::function<void()> onDblClick;
    std::function<void(int key)> onKeyDown;
    std::function<void()> onDefaultButton;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followLength();
    int typingLimit_;
    bool pressedSinceOpen_ = false;
};

// A control made the first time anything asks for it, by the function given: start-up does without the controls a
// player may never open. Used like a pointer to the control; the control belongs to its parent widget.
template <typename W>
class MadeOnFirstUse {
public:
    explicit MadeOnFirstUse(std::function<W*()> make) : make_(std::move(make)) {}
    W* get() const
    {
        if (!widget_)
            widget_ = make_();
        return widget_;
    }
    W* operator->() const { return get(); }
    operator W*() const { return get(); }
    // Whether it has been made: asking this makes nothing.
    bool made() const { return widget_ != nullptr; }

private:
    std::function<W*()> make_;
    mutable W* widget_ = nullptr;
};
