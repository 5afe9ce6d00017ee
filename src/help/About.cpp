// Unit About: the About window with the title, the author, the year, the licence, a slogan and a picture.
#include "help/About.h"

#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include "help/WindowLook.h"
#include "platform/Bitmap24.h"
#include "platform/Fonts.h"
#include "platform/Scale.h"
#include "platform/VirtualKeys.h"

TAboutForm* AboutForm = nullptr;

namespace {

// The row captions stand right-aligned against their values, which begin at 144.
constexpr int kCaptionRight = 130;
constexpr int kValueLeft = 144;

// The picture is 300 x 179; the same area stays empty while the picture is missing.
constexpr int kPictureWidth = 300;
constexpr int kPictureHeight = 179;

} // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    help::setUpWindow(this, tr("Kvakovisko - Info"), QRect(355, 211, 378, 448));

    Label1 = addLabel("Label1", 56, 16, QStringLiteral("Kvakovisko"), platform::pixelFont(QStringLiteral("Arial"), 48, true));
    QPalette navy = Label1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(navy);

    const QFont caption = platform::pixelFont(QStringLiteral("MS Sans Serif"), 16, true);
    const QFont value = platform::pixelFont(QStringLiteral("MS Sans Serif"), 16);
    // The fonts found on the machine set the captions' widths; place each so that it ends at its own x,
    // whatever its width.
    Label3 = addLabel("Label3", 0, 88, tr("Autor"), caption);
    Label4 = addLabel("Label4", 0, 120, tr("Rok vzniku"), caption);
    Label5 = addLabel("Label5", 0, 152, tr("Licencia"), caption);
    for (QLabel* label : {Label3, Label4, Label5})
        label->move(kCaptionRight - label->width(), label->y());
    Label6 = addLabel("Label6", kValueLeft, 88, tr("Tím Kvakovisko"), value);
    Label7 = addLabel("Label7", kValueLeft, 120, QStringLiteral("2026"), value);
    Label8 = addLabel("Label8", kValueLeft, 152, tr("Slobodný softvér (MIT)"), value);

    Label2 = addLabel("Label2", 24, 208, tr("Tak čo? Podarí sa Vám doskákať?"),
                      platform::pixelFont(QStringLiteral("Verdana"), 19, false, true));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFocusPolicy(Qt::NoFocus);
    QImage picture;
    if (platform::loadBitmap24(QStringLiteral(":/about.bmp"), picture)) {
        // At the screen's ratio, from the larger picture made for it: the same place and size, every pixel drawn.
        const qreal ratio = devicePixelRatioF();
        QPixmap shown = QPixmap::fromImage(platform::pictureAtRatio(QStringLiteral(":/about.bmp"), picture, ratio));
        shown.setDevicePixelRatio(ratio);
        Image1->setPixmap(shown);
        Image1->setGeometry(32, 232, picture.width(), picture.height());
    } else {
        Image1->setGeometry(32, 232, kPictureWidth, kPictureHeight);
    }
}

QLabel* TAboutForm::addLabel(const char* name, int left, int top, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setFocusPolicy(Qt::NoFocus);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void TAboutForm::FormKeyUp(int Key, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Shift);
    if (Key == platform::VK_ESCAPE_KEY)
        close();
}

void TAboutForm::keyPressEvent(QKeyEvent* event)
{
    // The window closes when Escape is released, not when it goes down as a dialog's would.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutForm::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its release too; only the real release counts.
    if (event->isAutoRepeat())
        return;
    FormKeyUp(platform::virtualKey(event->key()), event->modifiers());
}
