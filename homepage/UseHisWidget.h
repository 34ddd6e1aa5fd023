#ifndef USEHISWIDGET_H
#define USEHISWIDGET_H

#include "UseHisDataStr.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

class MenuItemFrame;
class QPushButton;
class QVBoxLayout;
class Rt9GridImage;

// The search history pop-up under the empty search box: recent search texts, menus and apps,
// and a row that clears the history. Its owner places, fills and closes it.
class UseHisWidget : public QWidget
{
    Q_OBJECT
public:
    explicit UseHisWidget(QWidget *parent = nullptr);
    ~UseHisWidget() override;

    void setData(const UseHisDataStr &data);

    QWidget *contentWidget() const { return m_content; }
    MenuItemFrame *deleteFrame() const { return m_delete; }
    QVector<QPushButton *> keyButtons() const { return m_keyButtons; }

public slots:
    void init();
    void clearHis();
    void itemInfo(QString name, QString code, int type);
    void btnInfo(bool checked = false);
    QVector<QPushButton *> setHisKey(QStringList keys_);
    QVector<QWidget *> setLatestMenus(QVector<UseMenuItemStr> menu_items);
    QVector<QWidget *> setLatestApps(QVector<UseAppItemStr> menu_items);

signals:
    void focusOut();
    void closeOp();
    void hisKey(QString key);
    void warningHint();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buttonClicked(QPushButton *button);

    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    MenuItemFrame *m_delete = nullptr;
    Rt9GridImage *m_shadow = nullptr;
    QStringList m_keys;
    QVector<QPushButton *> m_keyButtons;
};

#endif // USEHISWIDGET_H
