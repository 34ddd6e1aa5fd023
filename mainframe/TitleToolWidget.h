#ifndef TITLETOOLWIDGET_H
#define TITLETOOLWIDGET_H

#include "CustomWidget.h"
#include "app/CommonMethod.h"

class QLabel;

// The title bar's right-hand tools; so far the online state and the modules' enabled state.
class TitleToolWidget : public CustomWidget
{
    Q_OBJECT
public:
    explicit TitleToolWidget(QWidget *parent = nullptr);

    bool onlineStatus() const { return m_online; }
    int disabledModules() const { return m_disabledMask; }

public slots:
    void setOnlineStatus(bool online);
    // Bits of mask: 1 messages, 2 app center, 4 online state.
    void setModuleDisabled(int mask, bool disabled);

signals:
    void addTabPage(pageType page_type, QString text);

private:
    QLabel *m_status = nullptr;
    bool m_online = true;
    int m_disabledMask = 0;
};

#endif // TITLETOOLWIDGET_H
