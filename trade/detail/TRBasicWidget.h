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

    // Whether the page holds anything 保存 could send; the window hides the button otherwise.
    virtual bool canSave() const { return true; }

    virtual void setupUI(const QJsonObject &order) = 0;
    virtual void saveModifyData() { }
    virtual void restoreData() { }
    // What is typed on the page and not held by the server, to be shown again when the merchant
    // comes back to the order; empty when the page holds nothing unsaved.
    virtual QJsonObject draft() const { return QJsonObject(); }
    // Puts a draft of the same kind of page back, as unsaved edits.
    virtual void applyDraft(const QJsonObject &draft) { Q_UNUSED(draft) }
    // The page's order is no longer shown: what it still says names that order.
    void setDetached(bool detached) { m_detached = detached; }
    bool isDetached() const { return m_detached; }

signals:
    void signalShowSaveBtn(bool show);
    void signalRefreshCurPage();
    void saveInFlightChanged(bool inFlight);

protected:
    void setSaveInFlight(bool inFlight);
    // A failure said by a page whose order is no longer shown names its order.
    QString failureText(const QString &message) const;

    bool m_modified = false;
    bool m_built = false;
    bool m_saveInFlight = false;
    bool m_detached = false;
    TradeInfoWidget *m_tradeInfoWidget = nullptr;
    QString m_orderCode;
};

#endif // TRBASICWIDGET_H
