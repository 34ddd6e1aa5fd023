#ifndef APPITEMWIDGET_H
#define APPITEMWIDGET_H

#include "services/PluginOpener.h"

#include <QWidget>

class QFrame;
class QLabel;
class QNetWorkLabel;

// One card of the app center's grid: an app the shop ordered, with its logo, name, provider
// and expiry, and the links to renew, grant or order it.
class AppItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AppItemWidget(QWidget *parent = nullptr);

    void setUi();
    void setItemContent(const PluginOrder &order, bool hideOperations);
    void useApp();

    const PluginOrder &order() const { return m_order; }

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QLabel *colouredLabel(QLabel *label, const QColor &colour);
    void setTitleColour(const QColor &colour);
    void openGrantDialog();

    PluginOrder m_order;
    QString m_iconUrl;
    QFrame *m_top = nullptr;
    QFrame *m_bottom = nullptr;
    QNetWorkLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_company = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_connectIcon = nullptr;
    QLabel *m_connect = nullptr;
    QLabel *m_renew = nullptr;
    QLabel *m_authorize = nullptr;
    QLabel *m_buy = nullptr;
};

#endif // APPITEMWIDGET_H
