/*
 * Declares a hover label that holds a pane and an express number and hands them to its floating
 * trace window.
 */
#ifndef LOGISTICDYLABEL_H
#define LOGISTICDYLABEL_H

#include <QLabel>
#include <QPointer>

class LogisticsDynamicFloatWidget;
class TradeInfoWidget;

// A package's blue "物流动态" label: hovering it opens the package's logistics trace beside it.
class LogisticDyLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LogisticDyLabel(QWidget *parent = nullptr);
    ~LogisticDyLabel() override;

    void setTradeInfoWidget(TradeInfoWidget *pane) { m_pane = pane; }
    void setExpressId(const QString &expressNo) { m_expressNo = expressNo; }
    void setLogisticWidgetVisible(bool visible);
    // Null until setLogisticWidgetVisible has been called once, so callers must check it.
    LogisticsDynamicFloatWidget *floatWidget() const { return m_float; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void ensureFloatWidget();

    // Turns null by itself when the pane is destroyed, so no dangling pointer reaches the window.
    QPointer<TradeInfoWidget> m_pane;
    QString m_expressNo;
    LogisticsDynamicFloatWidget *m_float = nullptr;
};

#endif // LOGISTICDYLABEL_H
