// A menu command: caption with access letter, shortcut, enabled and checked states, and a click handler.
// The check mark belongs to the game (handlers set it); a click never flips it by itself.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QString>

#include <functional>

class QActionGroup;

namespace platform {

class MenuItem {
public:
    // `owner` receives the action, so its shortcut works even when the item stands in no menu.
    MenuItem(QWidget* owner, const QString& caption, const QKeySequence& shortcut, std::function<void()> onClick);

    QAction* action() const { return action_; }
    bool Checked() const { return checked_; }
    void setChecked(bool on);
    bool Enabled() const { return action_->isEnabled(); }
    void setEnabled(bool on) { action_->setEnabled(on); }
    // Draws the check mark as a radio bullet.
    void setRadioItem();
    void click();

private:
    QAction* action_;
    QActionGroup* group_ = nullptr;
    bool checked_ = false;
    std::function<void()> onClick_;
};

} // namespace platform
