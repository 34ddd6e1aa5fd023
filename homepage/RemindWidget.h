#ifndef REMINDWIDGET_H
#define REMINDWIDGET_H

#include "PrivateRemindItem.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QByteArray>
#include <QVector>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class PrivateRemindWidget;

// The "待办提醒" card: the shop's open to-do counts in module boxes, three to a row.
class RemindWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RemindWidget(QWidget *parent = nullptr);

    void setWidgetContent(const QVector<CommissionModule> &modules);
    void resetWidgetLayout(int width);
    void loadStyleSheet(const QString &name);
    void setUi();
    const QVector<PrivateRemindWidget *> &boxes() const { return m_boxes; }

public slots:
    void parse(QByteArray data);
    void onBtnMoreClicked();
    void changeIconSkin(HomeFrameDataStr::skinColorStr skin);

private:
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_time = nullptr;
    QPushButton *m_more = nullptr;
    QGridLayout *m_grid = nullptr;
    QVector<PrivateRemindWidget *> m_boxes;
};

#endif // REMINDWIDGET_H
