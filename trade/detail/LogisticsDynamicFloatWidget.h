#ifndef LOGISTICSDYNAMICFLOATWIDGET_H
#define LOGISTICSDYNAMICFLOATWIDGET_H

#include <QPointer>
#include <QString>
#include <QWidget>

class LogisticWidget;
class QScrollArea;
class TradeInfoWidget;

// The floating window beside a package's "物流动态" label: the package's trace, newest first,
// read from the order detail pane each time the window opens.
class LogisticsDynamicFloatWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LogisticsDynamicFloatWidget(QWidget *parent = nullptr);

    void setTradeInfoWidget(TradeInfoWidget *pane) { m_pane = pane; }
    void setExpressId(const QString &expressNo) { m_expressNo = expressNo; }
    bool mouseIsIn() const;
    LogisticWidget *logisticWidget() const { return m_logistic; }

signals:
    void moveOut();

protected:
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void loadTrace();

    QScrollArea *m_scroll = nullptr;
    LogisticWidget *m_logistic = nullptr;
    QPointer<TradeInfoWidget> m_pane;
    QString m_expressNo;
};

#endif // LOGISTICSDYNAMICFLOATWIDGET_H
