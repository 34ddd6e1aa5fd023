#ifndef MAC_FUNCTIONBTN_H
#define MAC_FUNCTIONBTN_H

#include <QWidget>

class QHBoxLayout;
class QPushButton;

// The close, minimise and zoom buttons of a frameless window's own title bar; they show their
// symbols while the mouse is over the strip.
class mac_FunctionBtn : public QWidget
{
    Q_OBJECT
public:
    // A bit mask naming buttons.
    enum Hide_Type { Zoom_Btn = 0x1, Min_Btn = 0x2, Close_Btn = 0x4 };

    explicit mac_FunctionBtn(QWidget *parent = nullptr);

    void hideBtn(int type);
    void setBtnDisable(int type);
    void setMinWidget(QWidget *window);
    void replacSizeZoomBtn();
    void setMaxSize();

signals:
    void sig_close();
    void sig_min();
    void sig_max(bool bMaxSize);
    // The full-screen button; the window that owns the strip decides what it does.
    void sig_full();

public slots:
    // The menu's window commands reach the strip here (see MenuFunction::connectLoginStrip).
    void on_close_slot();
    void on_min_slot();
    void on_zoom_slot();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private slots:
    void on_full_slot();

private:
    void showNormalPictures();
    void showHoverPictures();
    static void setPicture(QPushButton *button, const QString &path);

    QPushButton *m_closeBtn = nullptr;
    QPushButton *m_minBtn = nullptr;
    QPushButton *m_zoomBtn = nullptr;
    QPushButton *m_fullBtn = nullptr;
    QHBoxLayout *m_layout = nullptr;
    bool m_maxSize = false;
    QWidget *m_target = nullptr;
};

#endif // MAC_FUNCTIONBTN_H
