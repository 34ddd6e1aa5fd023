/*
 * Declares the sliding submenu panel, which takes the first-row hover state through
 * onInFirstMenuArea and answers with two signals. signalSecondMenuHide comes as soon as the
 * pointer leaves or a button is clicked, while signalMaskWidgetHide comes 310 ms later and depends
 * on where the pointer is.
 */
#ifndef HOMEPAGESECONDMENU_H
#define HOMEPAGESECONDMENU_H

#include <QList>
#include <QStringList>
#include <QWidget>

class FlowLayout;
class QButtonGroup;
class QLabel;
class QPropertyAnimation;

// The white panel that slides down from behind the home page's menu bar with the children of
// one first-level menu, six buttons to a row.
class HomePageSecondMenu : public QWidget
{
    Q_OBJECT
public:
    explicit HomePageSecondMenu(QWidget *parent = nullptr);

    void loadStyleSheet(const QString &name);

    // Turns false when the slide out starts, not when it ends.
    bool isShown() const { return m_shown; }
    int leftPosition() const { return m_left; }
    QList<QLabel *> badges() const { return m_badges; }
    QButtonGroup *buttonGroup() const { return m_group; }

public slots:
    void onSecondMenuShow(int firstMenuIndex, int pos);
    void onSecondMenuHide();
    bool onSecondmenuMouseIn();
    void onInFirstMenuArea(bool isIn);

signals:
    void signalSecondMenuHide();
    void signalMaskWidgetHide();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onButtonClicked(int id);

private:
    void setUi();
    void setMenuContent(int firstMenuIndex);
    void setWindowVisible(bool visible);

    FlowLayout *m_layout = nullptr;
    QButtonGroup *m_group = nullptr;
    // Names, addresses and ids share one index, which is also the button's id in m_group.
    QStringList m_names;
    QStringList m_urls;
    QStringList m_ids;
    QPropertyAnimation *m_animation = nullptr;
    bool m_shown = false;
    bool m_mouseIn = false;
    bool m_inFirstRow = false;
    // Left edge used by both slides; onSecondMenuShow sets it before each slide in.
    int m_left = 0;
    QList<QLabel *> m_badges;
};

#endif // HOMEPAGESECONDMENU_H
