#ifndef ITEMOPERATEWIDGET_H
#define ITEMOPERATEWIDGET_H

#include <QWidget>

class QLabel;
class commonApp;

// The holder around a shortcut tile (operate type 1, a delete icon shown on hover) or an
// ordered-app card (operate type 0, an add icon) of the app center.
class itemOperateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit itemOperateWidget(QWidget *parent = nullptr);

    void setContentWidget(QWidget *content, int operateType, const QString &orderId);
    void setOperateBtnEnabled(bool enabled);

    QString orderId() const { return m_orderId; }
    int operateType() const { return m_operateType; }
    QWidget *contentWidget() const { return m_content; }
    QLabel *operateIcon() const { return m_icon; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void operateBtnClicked(const QString &orderId, int operateType);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_orderId;
    int m_operateType = 0;
    QLabel *m_icon = nullptr;
    QWidget *m_content = nullptr;
    commonApp *m_app = nullptr;
};

#endif // ITEMOPERATEWIDGET_H
