#ifndef TRBASICWIDGET_H
#define TRBASICWIDGET_H

#include <QJsonObject>
#include <QString>
#include <QWidget>

class TradeInfoWidget;

// The base of the order detail tabs. A page is made for one order, builds its content on its
// first setupUI, keeps the modified flag while it holds unsaved edits and is deleted by the
// window when the next order arrives.
class TRBasicWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TRBasicWidget(QWidget *parent = nullptr);

    void setTradeInfoWidget(TradeInfoWidget *window) { m_tradeInfoWidget = window; }
    void setOrderCode(const QString &code) { m_orderCode = code; }
    QString orderCode() const { return m_orderCode; }
    bool isModified() const { return m_modified; }
    bool isBuilt() const { return m_built; }
    // A save of this page waits for the server; the window loads nothing over it meanwhile.
    bool isSaveInFlight() const { return m_saveInFlight; }
    // Edits that no save has taken along: what a change of order would drop.
    virtual bool hasUnsentEdits() const { return m_modified && !m_saveInFlight; }

    virtual void setupUI(const QJsonObject &order) = 0;
    virtual void saveModifyData() { }
    virtual void restoreData() { }

signals:
    void signalShowSaveBtn(bool show);
    void signalRefreshCurPage();
    void saveInFlightChanged(bool inFlight);

protected:
    void setSaveInFlight(bool inFlight);

    bool m_modified = false;
    bool m_built = false;
    bool m_saveInFlight = false;
    TradeInfoWidget *m_tradeInfoWidget = nullptr;
    QString m_orderCode;
};

#endif // TRBASICWIDGET_H
