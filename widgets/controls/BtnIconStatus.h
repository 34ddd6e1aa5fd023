#ifndef BTNICONSTATUS_H
#define BTNICONSTATUS_H

#include <QPushButton>

class CommonTipMenu;

// A first-level menu button: its icon comes from the menu's picture URL, and a hover menu opens
// under it while the pointer is on it or in the menu.
class BtnIconStatus : public QPushButton
{
    Q_OBJECT
public:
    explicit BtnIconStatus(QWidget *parent = nullptr);
    ~BtnIconStatus() override;

    void setBtnIcon(const QString &url);
    void addActions(const QStringList &names, const QStringList &ids);
    void setShortcut(bool shortcut) { m_shortcut = shortcut; }
    bool isShortcut() const { return m_shortcut; }
    CommonTipMenu *hoverMenu() const { return m_menu; }

signals:
    // The menu data that opens entries and builds the shortcut menu sits above the kit: its owner
    // connects these (open the menu id; ask for a fresh shortcut menu).
    void openMenuId(const QString &id);
    void shortcutMenuWanted();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_shortcut = false;
    CommonTipMenu *m_menu = nullptr;
};

#endif // BTNICONSTATUS_H
