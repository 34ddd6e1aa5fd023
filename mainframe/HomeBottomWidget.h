#ifndef HOMEBOTTOMWIDGET_H
#define HOMEBOTTOMWIDGET_H

#include <QWidget>

class CommidityInitBottomWidget;
class DownloadInfoBottomWIdget;
class QFrame;
class QHBoxLayout;
class TradeBottomInfoWidget;

// The status strip under the pages: the goods or order update status while their page is on
// screen, and the link to the running downloads.
class HomeBottomWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HomeBottomWidget(QWidget *parent = nullptr);

    int getInfactHeight() const;
    void setVisibleForThis(bool visible);

    CommidityInitBottomWidget *commodityStatus() const { return m_commodity; }
    TradeBottomInfoWidget *tradeStatus() const { return m_trade; }
    DownloadInfoBottomWIdget *downloadLink() const { return m_download; }
    QFrame *separator() const { return m_separator; }

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onOfficialPluginType(int type);
    void onDownloadTaskItem(int cnt);

private:
    QHBoxLayout *m_layout = nullptr;
    CommidityInitBottomWidget *m_commodity = nullptr;
    TradeBottomInfoWidget *m_trade = nullptr;
    DownloadInfoBottomWIdget *m_download = nullptr;
    QFrame *m_separator = nullptr;
};

#endif // HOMEBOTTOMWIDGET_H
