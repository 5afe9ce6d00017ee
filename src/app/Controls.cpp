// The small controls of the main window.
#include "app/Controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Canvas.h"
#include "platform/VirtualKeys.h"

TImage::TImage(QWidget* parent, int width, int height, qreal ratio)
    : QWidget(parent), picture_(platform::makeSurface(width, height, ratio))
{
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const qreal ratio = picture_.devicePixelRatio();
    if (ratio == 1.0 && devicePixelRatioF() == 1.0) {
        for (const QRect& part : event->region())
            painter.drawImage(part, picture_, part);
        return;
    }
    // The whole picture at the widget's corner, its ratio the window's: one picture pixel to one window pixel,
    // clipped to what needs painting.
    painter.setClipRegion(event->region());
    painter.drawImage(QPointF(0, 0), picture_);
    if (ratio != devicePixelRatioF() && onRatioChanged && !ratioCheckPending_) {
        // Made again outside the painting: drawing the board may show a message box.
        ratioCheckPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                ratioCheckPending_ = false;
                onRatioChanged();
            },
            Qt::QueuedConnection);
    }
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
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A press dragged off the label and released elsewhere is no click.
    const bool click = leftPressed_ && rect().contains(event->position().toPoint());
    leftPressed_ = false;
    if (click && onClick)
        onClick();
}

TEdit::TEdit(QWidget* parent, int typingLimit) : QLineEdit(parent), typingLimit_(typingLimit)
{
    setFocusPolicy(Qt::ClickFocus);
    setMaxLength(typingLimit_);
    connect(this, &QLineEdit::textChanged, this, [this] { followLength(); });
}

void TEdit::Open(const QString& text)
{
    pressedSinceOpen_ = false;
    setMaxLength(qMax(typingLimit_, int(text.size())));
    setText(text);
}

void TEdit::followLength()
{
    // The limit never cuts what is there: a longer text stays whole, and typing can add nothing to it
    // until it is shorter than the limit again.
    setMaxLength(qMax(typingLimit_, int(text().size())));
}

void TEdit::mousePressEvent(QMouseEvent* event)
{
    pressedSinceOpen_ = true;
    QLineEdit::mousePressEvent(event);
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    // The toolkit delivers the second press of a double-click as the double-click itself, to whatever
    // stands under the mouse. When the first click opened the editor, the box never had that press: the
    // double-click was on the label, and the editor stays open.
    if (pressedSinceOpen_ && onDblClick)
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
