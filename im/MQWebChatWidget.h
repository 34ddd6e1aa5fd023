#ifndef MQWEBCHATWIDGET_H
#define MQWEBCHATWIDGET_H

#include "BasicFramlessWidget.h"

#include <QString>

class CommonPageWidget;
class QLabel;
class TitleOpWidget;
class WebEngineView;

// The frameless window "联系我们" with the platform's online customer-service chat page.
class MQWebChatWidget : public BasicFramlessWidget
{
    Q_OBJECT
public:
    explicit MQWebChatWidget(CommonPageWidget *pages, QWidget *parent = nullptr);

    // The road of WindowManager::openMireloChatWindow: one window, registered by name.
    static void installOpener();
    static void open(const QString &url, CommonPageWidget *pages);
    static constexpr const char *WindowName = "MireloWebChatWindow";

    QString checkUrlValid(const QString &url);
    // The page shown for an empty address.
    static QString builtInPage();
    WebEngineView *view() const { return m_view; }
    TitleOpWidget *titleOp() const { return m_titleOp; }

    static int crt_intance_num;

public slots:
    void setUrl(QString url_ = QString());
    void showControl(bool is_max);

protected:
    virtual bool event(QEvent *e) override;

private:
    void init();

    CommonPageWidget *m_pages = nullptr;
    WebEngineView *m_view = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_refused = nullptr;
    TitleOpWidget *m_titleOp = nullptr;
};

#endif // MQWEBCHATWIDGET_H
