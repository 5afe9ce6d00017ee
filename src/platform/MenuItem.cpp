// A menu command on top of QAction, with the check mark under the game's control.
#include "platform/MenuItem.h"

#include <QActionGroup>
#include <QSignalBlocker>
#include <QWidget>

namespace platform {

MenuItem::MenuItem(QWidget* owner, const QString& caption, const QKeySequence& shortcut, std::function<void()> onClick)
    : action_(new QAction(caption, owner)), onClick_(std::move(onClick))
{
    action_->setShortcut(shortcut);
    action_->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(action_);
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        // QAction flips a checkable item before it reports the click; the mark is the handler's to set.
        if (action_->isCheckable() && action_->isChecked() != checked_) {
            const QSignalBlocker blocker(action_);
            action_->setChecked(checked_);
        }
        click();
    });
}

void MenuItem::setChecked(bool on)
{
    checked_ = on;
    action_->setCheckable(true);
    const QSignalBlocker blocker(action_);
    action_->setChecked(on);
}

void MenuItem::setRadioItem()
{
    if (!group_) {
        group_ = new QActionGroup(action_);
        group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        group_->addAction(action_);
    }
    action_->setCheckable(true);
}

void MenuItem::click()
{
    if (onClick_)
        onClick_();
}

} // namespace platform
