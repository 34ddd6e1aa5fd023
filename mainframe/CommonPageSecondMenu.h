/*
 * Declares a panel whose place is computed from its height and whose entries are two parallel
 * lists, where one index picks the name, the id and the button.
 */
#ifndef COMMONPAGESECONDMENU_H
#define COMMONPAGESECONDMENU_H

#include "widgets/controls/TopMarginWidget.h"

#include <QPoint>
#include <QStringList>

class FlowLayout;
class QButtonGroup;
class QPropertyAnimation;
class QPushButton;

// A second-level menu panel that slides down under the first-level menu bar: one button per
// child entry, wrapped in rows.
class CommonPageSecondMenu : public TopMarginWidget
{
    Q_OBJECT
public:
    explicit CommonPageSecondMenu(QWidget *parent = nullptr);

    void setMenuContent(const QStringList &names, const QStringList &ids);
    void setWindowVisible(bool visible);
    void resizeHeight();
    bool isWindowVisible() const { return m_shown; }
    // Keeps the bottom edge at y = 44 for any height: a height of 146 gives y = -102.
    QPoint hiddenPos() const { return QPoint(0, 44 - height()); }
    static QPoint shownPos() { return QPoint(0, 41); }
    QList<QPushButton *> buttons() const;
    QPropertyAnimation *animation() const { return m_animation; }

signals:
    void signalChildBtnClicked(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onButtonClicked(int id);

private:
    FlowLayout *m_flow = nullptr;
    QButtonGroup *m_group = nullptr;
    QPropertyAnimation *m_animation = nullptr;
    QStringList m_names;
    QStringList m_ids;
    // Entries in the current menu; m_group may hold more buttons, the surplus hidden.
    int m_count = 0;
    // The state being moved to, set before the slide starts.
    bool m_shown = false;
};

#endif // COMMONPAGESECONDMENU_H
