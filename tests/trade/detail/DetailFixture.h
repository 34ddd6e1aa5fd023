#ifndef DETAILFIXTURE_H
#define DETAILFIXTURE_H

#include "FakeMarket.h"
#include "OrderRoutes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class CSplitter;
class QListWidget;
class QPushButton;
class QWidget;
class TradeInfoWidget;

// One fake marketplace for the test program and the order API pointed at it; a host like the
// trade manager's (list over the pane in a splitter, a bottom bar with "保存").
class DetailFixture
{
public:
    static DetailFixture &get();

    FakeMarket market;

    // Empties scripts and requests and rebuilds the book.
    void reset();
    // An order in the book's own form; lines given as their own members over the defaults.
    QJsonObject addOrder(const QString &code,
                         const QString &status,
                         const QJsonObject &members = QJsonObject(),
                         const QList<QJsonObject> &lines = {QJsonObject()});
    static QJsonObject shippedLine(const QString &expressNo,
                                   const QString &deliveryTime,
                                   const QString &logisticsOrderId);

    // A host with a fresh pane; deleted by the next call or by reset().
    TradeInfoWidget *newPane();
    QWidget *host() const { return m_host; }
    QPushButton *saveButton() const { return m_save; }
    // Opens the order and waits until its pages are shown.
    bool open(const QString &code);
    bool waitShown(const QString &code, int timeoutMs = 5000);
    TradeInfoWidget *pane() const { return m_pane; }

    // How many answers whose path starts with pathPrefix the program has received since the
    // last reset; the requester heard each one before this counts it.
    int answered(const QString &pathPrefix) const;

    // The text of the toast shown since the last reset or closeToasts, else empty.
    static QString toastText();
    static void closeToasts();

private:
    DetailFixture();
    QPointer<QWidget> m_host;
    QPointer<TradeInfoWidget> m_pane;
    QPointer<QPushButton> m_save;
    QStringList m_answered;
};

#endif // DETAILFIXTURE_H
