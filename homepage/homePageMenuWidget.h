#ifndef HOMEPAGEMENUWIDGET_H
#define HOMEPAGEMENUWIDGET_H

#include "services/CommonMenuData.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class CommonTipMenu;
class ImgDownload;
class MenuButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// The band at the top of the native home page: logo and workbench name, the first-level
// workbench menus as a sideways scrolling row, and the shortcut menu, painted in the skin.
class homePageMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit homePageMenuWidget(QWidget *parent = nullptr);
    ~homePageMenuWidget() override;

    void refreshMenu();

    QList<MenuButton *> buttons() const;
    CommonTipMenu *shortcutMenu() const { return m_shortcutMenu; }
    QScrollArea *scrollArea() const { return m_scrollArea; }

public slots:
    void onSecondMenuHide();

signals:
    void signalSecondMenuShow(int firstMenuIndex, int pos);
    void signalSecondMenuHide();
    void signalUncheckBtn();
    void signalInFirstMenuArea(bool isIn);
    bool signalSecondmenuMouseIn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onInitMenuData();
    void onRefreashShortMenuData();
    void onWorkbenchName(QString system, QString workbench);
    void on_btn_shortcut_clicked();
    void on_btn_previous_clicked();
    void on_btn_latter_clicked();
    void onSkinSetting(HomeFrameDataStr::skinColorStr data);
    void onImageData(QByteArray imgData);

private:
    void buildForm();
    void setMenuContent(const QStringList &names, const QList<bool> &hasChildren);
    void updateArrows();
    void setBtnGradualChange();
    void setShotcutMenu();
    void onButtonSelected(MenuButton *button, bool selected);

    MenuInfo_t m_menu;
    QButtonGroup *m_group = nullptr;
    CommonTipMenu *m_shortcutMenu = nullptr;
    ImgDownload *m_images = nullptr;
    QPixmap m_skinPicture;
    QString m_beginColor;
    QString m_endColor;
    bool m_imageSkin = false;
    bool m_customType = false;

    QLabel *m_name = nullptr;
    QWidget *m_menuWidget = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_btnWidget = nullptr;
    QHBoxLayout *m_btnLayout = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_latter = nullptr;
    QPushButton *m_shortcut = nullptr;
};

#endif // HOMEPAGEMENUWIDGET_H
