#ifndef FLOATINGWIDGET_H
#define FLOATINGWIDGET_H

#include "MovableWidget.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

class CommonTipMenu;
class FloatingSearch;
class QLabel;
class QPushButton;

// The always-on-top bar over the desktop: the account's head picture and shop name, buttons for
// the messaging client, the message centre, the main window and a quick search, and a menu that
// hides the bar or logs out. Left touching the top, right or left edge it slides almost out of
// sight and comes back when the mouse enters it. Whether it shows is remembered per account.
class FloatingWidget : public MovableWidget
{
    Q_OBJECT
public:
    explicit FloatingWidget(QWidget *parent = nullptr);
    ~FloatingWidget() override;

    void setHead(QString picture);
    void setShopName(const QString &name);
    void setWidgetDisabled(int flags, bool disabled);
    QLabel *getMQLabel() const;
    QLabel *getMsgLabel() const;
    bool readFloatWidgetInfo() const;
    void waitElude();

    CommonTipMenu *menu() const { return m_menu; }
    FloatingSearch *searchPanel() const { return m_search; }
    bool isHiddenAtEdge() const { return m_hiddenAtEdge; }
    QPoint dockedPosition() const { return m_docked; }
    HomeFrameDataStr::skinColorStr skin() const { return m_skin; }
    // The remembered visibility's file: "PageInfo/commoninfo.ini" of the account's data folder.
    static QString infoFile();

signals:
    void mirelo();
    void showMainWindow();
    void signalHideFloatWidget();
    void signalExitAccount();

public slots:
    void onNetStatus(bool online);
    void shopInfoComming(QByteArray body);
    void onSkinSetting(HomeFrameDataStr::skinColorStr skin);
    void on_btn_mirelo_clicked();
    void on_btn_message_clicked();
    void on_btn_show_clicked();
    void on_btn_search_clicked();
    void onMenuBtnClicked(bool checked);
    void elude();
    void animationMove(QPoint target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void buildMenu();
    void menuChosen(bool hideBar);
    void writeVisible(bool visible);

    QWidget *m_widget = nullptr;
    QLabel *m_head = nullptr;
    QLabel *m_account = nullptr;
    QPushButton *m_menuButton = nullptr;
    QPushButton *m_mirelo = nullptr;
    QPushButton *m_message = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_searchButton = nullptr;
    QLabel *m_mqCount = nullptr;
    QLabel *m_centerCount = nullptr;
    CommonTipMenu *m_menu = nullptr;
    FloatingSearch *m_search = nullptr;
    QPoint m_docked;
    bool m_hiddenAtEdge = false;
    HomeFrameDataStr::skinColorStr m_skin;
};

#endif // FLOATINGWIDGET_H
