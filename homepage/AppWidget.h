/*
 * Declares a tile that its three setAppContent overloads turn into one of three kinds. Both app
 * structs are held by value, and m_kind tells which of them a click has to read.
 */
#ifndef APPWIDGET_H
#define APPWIDGET_H

#include "appcenter/CommonAppData.h"

#include <QWidget>

class QLabel;
class QNetWorkLabel;
class QPushButton;

// One tile of the common-app card: a bought app, a recommended app or "添加更多".
class AppWidget : public QWidget
{
    Q_OBJECT
public:
    enum Kind { BoughtApp = 0, RecommendedApp = 1, AddMore = 2 };

    explicit AppWidget(QWidget *parent = nullptr);

    void setAppContent(const commonAppInfo &app);
    void setAppContent(const recommendAppInfo &app);
    void setAppContent();
    void setOnlineIcon(const QString &url);
    int kind() const { return m_kind; }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onButtonClick();

private:
    void setUi();
    void fitExpiry(const QString &failureTime);

    QNetWorkLabel *m_icon = nullptr;
    QPushButton *m_name = nullptr;
    QLabel *m_status = nullptr;
    // Starts as BoughtApp with a default app, so the tile has to be filled before it can be
    // clicked.
    int m_kind = BoughtApp;
    commonAppInfo m_bought;
    recommendAppInfo m_recommended;
};

#endif // APPWIDGET_H
