#ifndef TRADELOGISTICSDYNAMICWIDGET_H
#define TRADELOGISTICSDYNAMICWIDGET_H

#include "DeliveryRecords.h"
#include "TRBasicWidget.h"

#include <QMap>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class TitleTabAnimationWidget;

// The logistics tab: the order's delivered packages one at a time, with the express company
// and waybill (or the deliverer) and the track from its last step to its first.
class TradeLogisticsDynamicWidget : public TRBasicWidget
{
    Q_OBJECT
public:
    explicit TradeLogisticsDynamicWidget(QWidget *parent = nullptr);
    ~TradeLogisticsDynamicWidget() override;

    void setupUI(const QJsonObject &order) override;
    void updateTradeDynaticItem();
    TitleTabAnimationWidget *titleWidget() const { return m_title; }

public slots:
    void onSignalBtnclicked(int indexId);

private:
    void buildForm();
    void buildTrack(const DeliveryInfo_t &line, bool hasLine);

    TitleTabAnimationWidget *m_title = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_widgetLayout = nullptr;
    QVBoxLayout *m_dynaticLayout = nullptr;
    QLabel *m_methodCaption = nullptr;
    QLabel *m_companyCaption = nullptr;
    QLabel *m_numberCaption = nullptr;
    QLabel *m_method = nullptr;
    QLabel *m_company = nullptr;
    QLineEdit *m_number = nullptr;
    QMap<int, DeliveryInfo_t> m_firstLines;
    QString m_expressNo;
    int m_shown = 0;
};

#endif // TRADELOGISTICSDYNAMICWIDGET_H
