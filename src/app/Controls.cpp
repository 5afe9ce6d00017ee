// The small controls of the main window.
#include "app/Controls.h"

#include <QKeyEvent>
#include <QPainter>

#include "platform/Canvas.h"
#include "platform/VirtualKeys.h"

TImage::TImage(QWidget* parent, int width, int height) : QWidget(parent), picture_(platform::makeSurface(width, height))
{
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& part : event->region())
        painter.drawImage(part, picture_, part);
}

TLabel::TLabel(QWidget* parent, int left, int top, const QString& text, const QFont& font, int height, int fixedWidth)
    : QLabel(parent), fixedWidth_(fixedWidth), height_(height)
{
    setFont(font);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    setContentsMargins(0, 0, 0, 0);
    setIndent(0);
    move(left, top);
    setCaption(text);
}

void TLabel::setCaption(const QString& text)
{
    setText(text);
    fitToText();
}

void TLabel::fitToText()
{
    const int width = fixedWidth_ > 0 ? fixedWidth_ : fontMetrics().horizontalAdvance(text());
    setFixedSize(width, height_);
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (onClick)
        onClick();
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) { setFocusPolicy(Qt::ClickFocus); }

void TEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (onDblClick)
        onDblClick();
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = platform::virtualKey(event->key());
    if (key == platform::VK_RETURN_KEY && onDefaultButton) {
        event->accept();
        onDefaultButton();
        return;
    }
    if (onKeyDown)
        onKeyDown(key);
    QLineEdit::keyPressEvent(event);
    event->accept();
}
